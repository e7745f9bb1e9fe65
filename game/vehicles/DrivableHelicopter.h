// A helicopter: grounded unless its controller reports it in the air; nobody boards it in water.
#pragma once

#include "game/vehicles/DrivableVehicle.h"

namespace Game::Vehicle {

class DrivableHelicopter : public DrivableVehicle {
public:
    // The drag the body has at full blade speed.
    float RigidbodyMaxDrag = 1.0f;
    // [Units: degrees per fixed step] set by the helicopter controller; runs down by one a
    // second after the ride.
    float CurrentBladesRotateSpeed = 0.0f;

    VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    // True unless a helicopter controller flies it off the ground.
    bool IsGrounded() const;
    // The blade speed of the controller template, 0 when it flies no helicopter.
    float MaxBladeRotateSpeed() const { return maxBladeRotateSpeed; }

    void Awake() override;
    void Init() override;
    void FixedUpdate() override;

private:
    float maxBladeRotateSpeed = 0.0f;
};

}  // namespace Game::Vehicle
