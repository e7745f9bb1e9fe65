/*
 * Links the player's stored vehicle choice to the object that stands in the game. At start the
 * saved item ID is looked up and its prefab goes straight to the respawner; a later choice is
 * saved first and then handed to the garage sensor, which decides when the exchange can take
 * place.
 */
#include "game/vehicles/GarageManager.h"

#include <cstdint>

#include "engine/core/World.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/stash/ControlableObjectRespawner.h"
#include "game/economy/GameItemVehicle.h"
#include "game/economy/ItemsManager.h"
#include "game/vehicles/GarageSensor.h"

using Game::Items::GameItemVehicle;

Engine::Ref<GarageManager> GarageManager::instance;

GarageManager* GarageManager::Instance() {
    if (!instance)
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<GarageManager>();
    return instance.Get();
}

void GarageManager::Awake() {
    instance = this;
}

void GarageManager::ResetVehicle() {
    ControlableObjectRespawner* respawner = MainRespawner.Get();
    if (!respawner) return;
    const int32_t id = BaseProfile::ResolveValue<int32_t>(VehicleKey, 0);
    GameItemVehicle* vehicle = nullptr;
    if (const Game::Items::ItemsManager* items = Game::Items::ItemsManager::Instance())
        vehicle = dynamic_cast<GameItemVehicle*>(items->GetItem(id));
    // The cast gives null for an ID that finds no item and for an item that is not a vehicle, so
    // both end at the default car.
    if (!vehicle) vehicle = DefaultCar.Get();
    if (!vehicle) return;
    respawner->SetNewObject(vehicle->VehiclePrefab.Get(), RespawnedObjectType::None, true);
}

void GarageManager::SetVehicle(GameItemVehicle& vehicle) {
    ControlableObjectRespawner* respawner = MainRespawner.Get();
    if (respawner && respawner->ObjectPrefab.Get() == vehicle.VehiclePrefab.Get()) return;
    // Stored before the exchange is tried, so the choice is kept even while the garage is blocked.
    BaseProfile::StoreValue(static_cast<int32_t>(vehicle.ID), VehicleKey);
    if (Game::Vehicle::GarageSensor* garage = GarageSensor.Get())
        garage->SpawnNewVehicle(vehicle.VehiclePrefab.Get());
}
