// The garage: a trigger volume at the main vehicle's spawn place that exchanges the vehicle
// standing there for a newly chosen one once nothing but vehicles the player is not in stands
// inside, retrying every second while it may not.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/core/util/SlowUpdateProc.h"

class ControlableObjectRespawner;

namespace Game::Vehicle {

class VehicleSource;

class GarageSensor : public Engine::Component {
public:
    Engine::Ref<ControlableObjectRespawner> GarageRespawner;

    // Null before one woke.
    static GarageSensor* Instance() { return instance.Get(); }

    // Exchanges the garage's vehicle for one of the template now, or as soon as the garage is
    // clear.
    void SpawnNewVehicle(Engine::SceneObject* newVehiclePrefab);
    // Whether the exchange may happen now; returns the vehicles the player is not in to the
    // pool to make room.
    bool CheckSpawnAvaible();

    bool SpawnRequest() const { return spawnRequest; }
    bool GarageOccupied() const { return garageOccupied; }
    const std::vector<Engine::Ref<VehicleSource>>& EnteredVehicles() const {
        return enteredVehicles;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { spawnRequest = false; }
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void SlowUpdate();
    bool PlayerIsInside(const Engine::SceneObject& vehicle) const;
    // The pooled object of the vehicle the marker leads to.
    static Engine::SceneObject* VehicleOf(VehicleSource& source);

    static Engine::Ref<GarageSensor> instance;
    std::vector<Engine::Ref<VehicleSource>> enteredVehicles;
    std::vector<VehicleSource*> toRemove;
    std::optional<SlowUpdateProc> slowUpdateProc;
    bool garageOccupied = false;
    bool spawnRequest = false;
    Engine::Ref<Engine::SceneObject> newVehicle;
};

}  // namespace Game::Vehicle
