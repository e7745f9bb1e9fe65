#include "game/traffic/TrafficManager.h"

#include "engine/core/Time.h"
#include "game/core/util/GameException.h"

namespace Game::Traffic {

Engine::Ref<TrafficManager> TrafficManager::instance;

TrafficManager& TrafficManager::Instance() {
    if (TrafficManager* t = instance.Get()) return *t;
    throw Game::GameException("TrafficManager is not initialized");
}

void TrafficManager::ResetTransformersSpawnTime() {
    lastTransformerSpawnTime = Engine::Time::GetTime();
}

void TrafficManager::Awake() {
    if (!instance) instance = this;
}

}  // namespace Game::Traffic
