// The marker on a vehicle body's main box collider that leads to the body.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"

namespace Game::Vehicle {

class DrivableVehicle;

class VehicleSource : public Engine::Component {
public:
    Engine::BoxCollider* SourceCollider() {
        if (!sourceCollider) sourceCollider = GetComponent<Engine::BoxCollider>();
        return sourceCollider.Get();
    }
    DrivableVehicle* RootVehicle() const { return owner.Get(); }
    void SetRootVehicle(DrivableVehicle* vehicle) { owner = vehicle; }

private:
    Engine::Ref<Engine::BoxCollider> sourceCollider;
    Engine::Ref<DrivableVehicle> owner;
};

}  // namespace Game::Vehicle
