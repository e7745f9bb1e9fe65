// The helicopter's ride: whether it stands on the ground, sensed below its skids.
#pragma once

#include "game/vehicles/VehicleController.h"

namespace Game::Vehicle {

class HelicopterController : public VehicleController {
public:
    // [Units: metres] below the body's origin that still counts as standing.
    float GroundDistance = 0.6f;
    // [Units: degrees per fixed step] the blades' speed at full power.
    float MaxBladesRotateSpeed = 30.0f;

    bool IsGrounded() const { return isGrounded; }
    void FixedUpdate() override;

private:
    bool isGrounded = true;
};

}  // namespace Game::Vehicle
