#include "game/character/PlayerInteractionsManager.h"

#include "engine/core/World.h"
#include "game/character/PlayerManager.h"
#include "game/core/RadioManager.h"

namespace Game::Character {

using Game::GlobalComponent::RadioManager;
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

void PlayerInteractionsManager::InstantEnterVehicle(DrivableVehicle* vehicle, bool) {
    LastDrivableVehicle = vehicle;
    if (HasRadio(vehicle))
        if (RadioManager* radio = RadioManager::Instance()) radio->EnableRadio();
    inVehicle = true;
}

DrivableVehicle* PlayerInteractionsManager::InstantExitVehicle(bool) {
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    if (HasRadio(vehicle))
        if (RadioManager* radio = RadioManager::Instance()) radio->DisableRadio();
    inVehicle = false;
    return vehicle;
}

void PlayerInteractionsManager::Awake() {
    // A second one is left alone, not destroyed.
    if (!instance) instance = this;
}

}  // namespace Game::Character
