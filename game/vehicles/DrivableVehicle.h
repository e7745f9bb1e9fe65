// The body of everything that can be entered and driven; so far its kind and its model data.
#pragma once

#include "engine/core/Component.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleType.h"

namespace Game::Vehicle {

class DrivableVehicle : public Engine::Component {
public:
    // The model data of the vehicle: name, size, radio.
    Engine::Ref<VehicleSpecific> VehicleSpecificPrefab;

    virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
};

}  // namespace Game::Vehicle
