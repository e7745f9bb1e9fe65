// The registry of the game's items by ID: the item components below its object, collected once.
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/GameItem.h"

namespace Game::Items {

class ItemsManager : public Engine::Component {
public:
    // Set when the component wakes; null before.
    static ItemsManager* Instance() { return instance.Get(); }

    // Collects every item below the registry's object and runs each one's Init; an ID met
    // twice keeps the first item, with an error line.
    void Init();
    // The item of the ID, or null.
    GameItem* GetItem(int id) const;

    void Awake() override;

private:
    static Engine::Ref<ItemsManager> instance;
    std::map<int, Engine::Ref<GameItem>> items;
};

}  // namespace Game::Items
