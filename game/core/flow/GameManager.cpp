/*
 * Keeps one manager for callers of Instance, registered by Awake or found by a search of the
 * current world.
 */
#include "game/core/flow/GameManager.h"

#include "engine/core/World.h"

namespace Game::Managers {

bool GameManager::ShowDebugs = false;
Engine::Ref<GameManager> GameManager::instance;

GameManager* GameManager::Instance() {
    if (!instance) {
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<GameManager>();
    }
    return instance.Get();
}

void GameManager::Awake() {
    // A later manager does not replace the one held.
    if (!instance) instance = this;
}

}  // namespace Game::Managers
