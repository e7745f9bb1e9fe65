// The base of everything the player can own, identified by its catalogue ID; so far the ID, the
// item type and the hooks the superpower slots use.
#pragma once

#include <string>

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

// What the shop shows and sells of an item; so far what the owned-item tables read.
struct ShopVariables {
    // The price is in gems: the owned count is kept in the gems table.
    bool gemPrice = false;
    std::string Name;
    // [Limits: >= 1] copies added by one purchase or gift.
    int PerStackAmount = 1;
};

class GameItem : public Engine::Component {
public:
    // Unique in the registry; 0 is no item in every saved table.
    int ID = 0;
    ItemsTypes Type = ItemsTypes::None;
    Items::ShopVariables ShopVariables;

    virtual bool CanBeBought() const { return true; }
    virtual bool CanBeEquiped() const { return true; }
    // When the registry collects it.
    virtual void Init() {}
};

}  // namespace Game::Items
