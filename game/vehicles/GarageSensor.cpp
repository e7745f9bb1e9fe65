/*
 * Trigger callbacks keep a list of the vehicle markers inside and a flag for anything else that
 * stands there. A spawn first tries to clear the garage into the pool; if that works the respawner
 * gets the new template, otherwise a request stays open and the slow update repeats it. The
 * template is held until an exchange succeeds, which lets a blocked one be taken up again later.
 */
#include "game/vehicles/GarageSensor.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/character/player/PlayerManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/stash/ControlableObjectRespawner.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSource.h"

namespace Game::Vehicle {

Engine::Ref<GarageSensor> GarageSensor::instance;

void GarageSensor::Awake() {
    instance = this;
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 1.0f);
}

void GarageSensor::OnEnable() {
    // Disabling drops the request but keeps the template, so an exchange that was still waiting is
    // tried again here. After a successful one the template is null and nothing happens.
    if (newVehicle) SpawnNewVehicle(newVehicle.Get());
}

void GarageSensor::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void GarageSensor::SlowUpdate() {
    // The request must run before the flag is cleared, because it needs what the trigger reported
    // since the last pass. Something still inside sets the flag again through OnTriggerStay;
    // something that left blocks one more pass at most.
    if (spawnRequest) SpawnNewVehicle(newVehicle.Get());
    garageOccupied = false;
}

void GarageSensor::OnTriggerEnter(Engine::Collider& other) {
    VehicleSource* source = other.GetComponent<VehicleSource>();
    if (!source) {
        garageOccupied = true;
        return;
    }
    const bool known = std::any_of(enteredVehicles.begin(), enteredVehicles.end(),
                                   [source](const auto& v) { return v.Get() == source; });
    if (!known) enteredVehicles.emplace_back(source);
}

void GarageSensor::OnTriggerStay(Engine::Collider& other) {
    if (!other.GetComponent<VehicleSource>()) garageOccupied = true;
}

void GarageSensor::OnTriggerExit(Engine::Collider& other) {
    if (VehicleSource* source = other.GetComponent<VehicleSource>())
        std::erase_if(enteredVehicles, [source](const auto& v) { return v.Get() == source; });
}

void GarageSensor::SpawnNewVehicle(Engine::SceneObject* newVehiclePrefab) {
    newVehicle = newVehiclePrefab;
    ControlableObjectRespawner* respawner = GarageRespawner.Get();
    if (!respawner) return;
    if (CheckSpawnAvaible()) {
        // Read before the request is cleared: the respawner gets true for an exchange made at once
        // and false for one that had been waiting.
        const bool pending = spawnRequest;
        newVehicle.Reset();
        spawnRequest = false;
        respawner->SetNewObject(newVehiclePrefab, RespawnedObjectType::None, !pending);
        return;
    }
    // The next regular respawn makes the new one even if the exchange never comes.
    if (newVehiclePrefab) respawner->ObjectPrefab = newVehiclePrefab;
    // A disabled sensor opens no request; OnEnable picks up the kept template instead.
    if (IsActiveAndEnabled()) spawnRequest = true;
}

Engine::SceneObject* GarageSensor::VehicleOf(VehicleSource& source) {
    if (DrivableVehicle* body = source.RootVehicle()) return &body->GetSceneObject();
    return &source.GetSceneObject();
}

bool GarageSensor::PlayerIsInside(const Engine::SceneObject& vehicle) const {
    using Game::Character::CharacterController::PlayerManager;
    const PlayerManager* players = PlayerManager::Instance();
    if (!players) return false;
    const Engine::SceneObject* player = players->CurrentPlayerInstance();
    if (!player && players->Player) player = &players->Player->GetSceneObject();
    return player && player->GetTransform().IsChildOf(vehicle.GetTransform());
}

bool GarageSensor::CheckSpawnAvaible() {
    // Vehicles gone from the scene since they entered.
    std::erase_if(enteredVehicles, [](const auto& v) { return !v; });
    const ControlableObjectRespawner* respawner = GarageRespawner.Get();
    if (Engine::SceneObject* current = respawner ? respawner->GetControlledObject() : nullptr) {
        if (PlayerIsInside(*current)) return false;
        // A controlled vehicle without a marker can't be matched with the list, so it counts as
        // outside and blocks the exchange.
        const auto* source = current->GetComponentInChildren<VehicleSource>();
        const bool inGarage =
            std::any_of(enteredVehicles.begin(), enteredVehicles.end(),
                        [source](const auto& v) { return source && v.Get() == source; });
        if (!inGarage) return false;
    }
    if (garageOccupied) return false;
    // A return may report the vehicle's exit and so change the list while it is walked.
    const std::vector<Engine::Ref<VehicleSource>> inside = enteredVehicles;
    PoolManager& pool = PoolManager::Instance();
    toRemove.clear();
    for (const auto& v : inside) {
        VehicleSource* source = v.Get();
        if (!source) continue;
        Engine::SceneObject* vehicle = VehicleOf(*source);
        if (PlayerIsInside(*vehicle)) continue;
        // Only vehicles the pool accepts are struck off. With three inside and the player in one,
        // two go back, one stays listed and the result is false, although the two are already
        // gone.
        if (pool.ReturnToPool(vehicle)) toRemove.push_back(source);
    }
    std::erase_if(enteredVehicles, [this](const auto& v) {
        return !v || std::find(toRemove.begin(), toRemove.end(), v.Get()) != toRemove.end();
    });
    toRemove.clear();
    return enteredVehicles.empty();
}

}  // namespace Game::Vehicle
