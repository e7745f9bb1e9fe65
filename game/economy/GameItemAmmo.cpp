/*
 * Hands the item itself to AmmoManager, which creates its container; without a manager, Init does
 * nothing.
 */
#include "game/economy/GameItemAmmo.h"

#include "game/combat/AmmoManager.h"

namespace Game::Items {

void GameItemAmmo::Init() {
    if (AmmoManager* ammo = AmmoManager::Instance()) ammo->CreateContainer(this);
}

}  // namespace Game::Items
