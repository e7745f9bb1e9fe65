#include "game/economy/PlayerStoreProfile.h"

#include "game/core/profile/BaseProfile.h"

namespace Game::Shop {

void PlayerStoreProfile::ClearLoadout() {
    BaseProfile::ClearValue(loadoutSavingKey);
}

bool PlayerStoreProfile::GetOldWeapon(std::string_view weaponName) {
    return BaseProfile::ResolveValue<bool>(weaponName, false);
}

}  // namespace Game::Shop
