// An ammunition item of the shop: which ammunition it is; the registry's set-up makes the pool
// of its type.
#pragma once

#include "game/combat/WeaponTypes.h"
#include "game/economy/GameItem.h"

namespace Game::Items {

class GameItemAmmo : public GameItem {
public:
    Game::Weapons::AmmoTypes AmmoType = Game::Weapons::AmmoTypes::None;

    GameItemAmmo() { Type = ItemsTypes::PatronContainer; }
    void Init() override;
};

}  // namespace Game::Items
