// A helicopter: grounded unless its controller reports it in the air; nobody boards it in water.
#pragma once

#include "game/vehicles/DrivableVehicle.h"

namespace Game::Vehicle {

class DrivableHelicopter : public DrivableVehicle {
public:
    VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    // True unless a helicopter controller flies it off the ground.
    bool IsGrounded() const;
};

}  // namespace Game::Vehicle
