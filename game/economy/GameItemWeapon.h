// A weapon item of the shop: the weapon its template carries.
#pragma once

#include "engine/core/Object.h"
#include "game/combat/Weapon.h"
#include "game/economy/GameItem.h"

namespace Game::Items {

class GameItemWeapon : public GameItem {
public:
    // The weapon component on the item's weapon template.
    Engine::Ref<Game::Weapons::Weapon> Weapon;

    GameItemWeapon() { Type = ItemsTypes::Weapon; }
};

}  // namespace Game::Items
