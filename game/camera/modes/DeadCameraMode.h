// The death camera: it circles the dead hero or the ragdoll at a fixed pitch, keeping the
// distance it had on activation unless its "Collision" parameter lets the camera collision
// shorten it.
#pragma once

#include "game/camera/modes/CameraMode.h"

namespace Game::Character::Modes {

class DeadCameraMode : public CameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::Dead; }
    // The base and a look at the target; the store is the DeadConfig beside it.
    void Init() override;
    // Keeps the distance the camera has now.
    void OnActivate() override;
    // Turns "RotationSpeed" radians a second about the target at "Angle" degrees down.
    void PostUpdate() override;

    float TargetDistance() const { return targetDistance; }

private:
    float rotX = 0.0f;
    float rotY = 0.0f;
    // [Units: radians] The turn of this frame.
    float angle = 0.0f;
};

}  // namespace Game::Character::Modes
