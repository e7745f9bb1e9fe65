/*
 * Keeps the first registry that wakes as the shared one, fills its table in Init and answers
 * lookups from it. Until Init has run, GetItem returns null for every ID.
 */
#include "game/economy/ItemsManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

namespace Game::Items {

Engine::Ref<ItemsManager> ItemsManager::instance;

void ItemsManager::Awake() {
    if (!instance) instance = this;
}

void ItemsManager::Init() {
    items.clear();
    for (GameItem* item : GetComponentsInChildren<GameItem>(true)) {
        // emplace leaves an existing entry untouched and returns false, so the later duplicate is
        // logged and its own Init is skipped.
        if (!items.emplace(item->ID, item).second) {
            Engine::Debug::LogError("Item ID " + std::to_string(item->ID) + " is used twice");
            continue;
        }
        item->Init();
    }
}

GameItem* ItemsManager::GetItem(int id) const {
    const auto found = items.find(id);
    return found != items.end() ? found->second.Get() : nullptr;
}

}  // namespace Game::Items
