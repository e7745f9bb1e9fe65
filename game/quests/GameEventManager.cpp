/*
 * Builds the hub with its dispatcher and publishes the first hub to wake.
 */
#include "game/quests/GameEventManager.h"

#include "game/core/util/GameException.h"
#include "game/quests/GameEvent.h"

namespace Game::GlobalComponent::Qwest {

Engine::Ref<GameEventManager> GameEventManager::instance;

// The dispatcher only stores the reference here: Event is built before the hub's lists exist.
GameEventManager::GameEventManager() : Event(std::make_unique<GameEvent>(*this)) {}
GameEventManager::~GameEventManager() = default;

GameEventManager& GameEventManager::Instance() {
    if (GameEventManager* hub = instance.Get()) return *hub;
    throw Game::GameException("GameEventManager is not initialized");
}

void GameEventManager::Awake() {
    if (!instance) instance = this;
}

}  // namespace Game::GlobalComponent::Qwest
