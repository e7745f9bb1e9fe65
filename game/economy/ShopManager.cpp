#include "game/economy/ShopManager.h"

#include <string>

#include "game/core/profile/BaseProfile.h"

namespace Game::Shop {

void ShopManager::ClearBI(bool coinsOnly) {
    BaseProfile::ClearArray(BIKeysArrayName);
    if (coinsOnly) return;
    BaseProfile::ClearValue("MainVehicle");
    BaseProfile::ClearArray(std::string(GemsPrefix) + std::string(BIKeysArrayName));
}

}  // namespace Game::Shop
