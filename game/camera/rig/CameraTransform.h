// A camera pose with the velocities of its smoothing: the blend from the old mode's view to the
// new one's.
#pragma once

#include "engine/core/Math.h"

namespace Engine {
class Camera;
}

namespace Game::Character::Modes {

struct CameraTransform {
    Engine::Vector3 pos{0.0f};
    Engine::Quaternion rot{1.0f, 0.0f, 0.0f, 0.0f};
    // [Units: degrees]
    float fov = 60.0f;
    Engine::Vector3 posVel{0.0f};
    // [Units: degrees per second] Of the three Euler-angle smoothings.
    Engine::Vector3 rotVel{0.0f};
    float fovVel = 0.0f;
    // [Units: seconds] Since the blend began.
    float timeout = 0.0f;
    // [Limits: 0 <= value <= 1] Factor on the smoothing time; falls to 0 at the blend's length.
    float speedRatio = 1.0f;

    CameraTransform() = default;
    // The camera's world pose and field of view, still.
    explicit CameraTransform(const Engine::Camera& camera);

    // One frame of the blend. The active mode has placed the camera; this pulls the stored pose
    // toward that placement with smoothing time speed × speedRatio, puts it on the camera, and
    // returns whether the blend goes on. It ends once position, rotation and field of view are
    // all within 0.001 of the mode's; the smoothing time reaches 0 at timeMax seconds, so the pose
    // snaps onto the mode's then.
    bool Interpolate(Engine::Camera& camera, float speed, float timeMax);
};

}  // namespace Game::Character::Modes
