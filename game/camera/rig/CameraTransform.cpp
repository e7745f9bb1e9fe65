/*
 * Eases a stored camera pose toward the one the active mode has just set, then writes the result
 * back to the camera. Each call continues from the pose, velocities and elapsed time of the last,
 * so one object serves one blend.
 */
#include "game/camera/rig/CameraTransform.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/camera/utils/Math.h"

namespace Game::Character::Modes {

using Engine::Vector3;
using Utils::Math;

CameraTransform::CameraTransform(const Engine::Camera& camera)
    : pos(camera.GetTransform().Position()),
      rot(camera.GetTransform().Rotation()),
      fov(camera.FieldOfView) {}

bool CameraTransform::Interpolate(Engine::Camera& camera, float speed, float timeMax) {
    constexpr float Close = 0.001f;
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform& t = camera.GetTransform();
    // Uses the ratio left by the previous call: with speed 0.5 and timeMax 1, the smoothing time
    // is 0.375 after 0.25 s.
    const float smoothing = speedRatio * speed;

    pos = Math::SmoothDamp(pos, t.Position(), posVel, smoothing,
                           std::numeric_limits<float>::infinity(), dt);

    const Vector3 from = Engine::Quat::EulerAngles(rot);
    const Vector3 to = t.EulerAngles();
    // Each axis is smoothed as an angle, so 350 to 10 degrees goes through 20 degrees rather than
    // 340.
    const Vector3 e{Math::SmoothDampAngle(from.x, to.x, rotVel.x, smoothing,
                                          std::numeric_limits<float>::infinity(), dt),
                    Math::SmoothDampAngle(from.y, to.y, rotVel.y, smoothing,
                                          std::numeric_limits<float>::infinity(), dt),
                    Math::SmoothDampAngle(from.z, to.z, rotVel.z, smoothing,
                                          std::numeric_limits<float>::infinity(), dt)};
    // A NaN would stay in the stored rotation for good, so the last good one is kept.
    if (!std::isnan(e.x) && !std::isnan(e.y) && !std::isnan(e.z)) rot = Engine::Quat::Euler(e);
    Math::CorrectRotationUp(rot);

    fov = Math::SmoothDamp(fov, camera.FieldOfView, fovVel, 0.05f,
                           std::numeric_limits<float>::infinity(), dt);

    // Has to be tested before the write below, while the camera still holds the mode's pose.
    // Position is compared squared, so 0.001 means about 0.032 m.
    const bool finished = Engine::Vec3::SqrMagnitude(t.Position() - pos) < Close &&
                          Engine::Quat::Angle(t.Rotation(), rot) < Close &&
                          std::fabs(camera.FieldOfView - fov) < Close;

    timeout += dt;
    speedRatio = 1.0f - Engine::Mathf::Clamp01(timeMax > 0.0f ? timeout / timeMax : 1.0f);

    t.SetPositionAndRotation(pos, rot);
    camera.FieldOfView = fov;
    return !finished;
}

}  // namespace Game::Character::Modes
