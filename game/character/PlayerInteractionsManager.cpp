#include "game/character/PlayerInteractionsManager.h"

#include "engine/core/World.h"
#include "game/character/PlayerManager.h"

namespace Game::Character {

using Game::Vehicle::DrivableVehicle;

Engine::Ref<PlayerInteractionsManager> PlayerInteractionsManager::instance;

PlayerInteractionsManager* PlayerInteractionsManager::Instance() {
    if (!instance) {
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<PlayerInteractionsManager>();
    }
    return instance.Get();
}

CharacterController::Player* PlayerInteractionsManager::Player() const {
    CharacterController::PlayerManager* manager = CharacterController::PlayerManager::Instance();
    return manager ? manager->Player.Get() : nullptr;
}

bool PlayerInteractionsManager::HasRadio(const DrivableVehicle* vehicle) {
    return vehicle && vehicle->VehicleSpecificPrefab && vehicle->VehicleSpecificPrefab->HasRadio;
}

void PlayerInteractionsManager::Awake() {
    // A second one is left alone, not destroyed.
    if (!instance) instance = this;
}

}  // namespace Game::Character
