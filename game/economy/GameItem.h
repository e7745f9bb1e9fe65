// The base of everything the player can own, identified by its catalogue ID; so far the ID, the
// item type and the hooks the superpower slots use.
#pragma once

#include "engine/core/Component.h"

namespace Game::Items {

enum class ItemsTypes : int {
    None = -1,
    Weapon = 0,
    PatronContainer = 1,
    Clothes = 2,
    Accessory = 3,
    Ability = 4,
    Pack = 5,
    Bonus = 6,
    PowerUp = 7,
    Vehicle = 8,
    Money = 9,
    Upgrade = 10,
    Set = 11,
};

class GameItem : public Engine::Component {
public:
    // Unique in the registry; 0 is no item in every saved table.
    int ID = 0;
    ItemsTypes Type = ItemsTypes::None;

    virtual bool CanBeBought() const { return true; }
    virtual bool CanBeEquiped() const { return true; }
    // When the registry collects it.
    virtual void Init() {}
};

}  // namespace Game::Items
