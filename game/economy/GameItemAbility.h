// A superpower item: an active one sits in one of the three active slots, a passive one in one
// of the five passive slots; the skins it lists are worn while it is equipped.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/economy/GameItem.h"

namespace Game::Items {

class GameItemAbility : public GameItem {
public:
    // Skin items worn while the superpower is equipped.
    std::vector<Engine::Ref<GameItem>> RelatedSkins;
    bool IsActive = false;

    GameItemAbility() { Type = ItemsTypes::Ability; }

    // Each kind switches its move on and off.
    virtual void Enable() {}
    virtual void Disable() {}
};

}  // namespace Game::Items
