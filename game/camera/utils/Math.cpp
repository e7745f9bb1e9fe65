/*
 * Converts directions to angles and back, hands smoothing on to the engine and works out when a
 * follow point has to move. Nothing is stored here: the smoothing velocity belongs to the caller,
 * who must pass the same variable on each step.
 */
#include "game/camera/utils/Math.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game::Character::Utils {

using Engine::Quaternion;
using Engine::Vector3;

// Yaw is 0 along +z and grows towards +x. The direction (1, 1, 0) gives rotX = π/2 and rotZ = π/4;
// the length of dir does not matter.
void Math::ToSpherical(const Vector3& dir, float& rotX, float& rotZ) {
    rotX = std::atan2(dir.x, dir.z);
    rotZ = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z));
}

void Math::ToCartesian(float rotX, float rotZ, Vector3& dir) {
    // Undoes ToSpherical except for the length, which comes out as 1.
    dir = {std::cos(rotZ) * std::sin(rotX), std::sin(rotZ), std::cos(rotZ) * std::cos(rotX)};
}

Vector3 Math::VectorXZ(const Vector3& v) {
    return Engine::Vec3::Normalize({v.x, 0.0f, v.z});
}

void Math::CorrectRotationUp(Quaternion& rot) {
    rot = Engine::Quat::LookRotation(rot * Engine::Vec3::Forward, Engine::Vec3::Up);
}

// The platform's smoothing is this very step; the camera keeps its own names for it.
float Math::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                       float maxSpeed, float deltaTime) {
    return Engine::Mathf::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Math::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                         float smoothTime, float maxSpeed, float deltaTime) {
    return Engine::Vec3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Math::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return Engine::Mathf::SmoothDampAngle(current, target, velocity, smoothTime, maxSpeed,
                                          deltaTime);
}

// Default arguments are evaluated at each call, so a caller that leaves out deltaTime gets the
// time of the current step.
float Math::DefaultDeltaTime() {
    return Engine::Time::DeltaTime();
}

bool Math::PastDeadZone(const Vector3& from, const Vector3& goal, const Engine::Vector2& deadZone,
                        const Engine::Transform& view, Vector3& out) {
    const Vector3 d = goal - from;
    const float m = Engine::Vec3::Magnitude(d);
    // The ellipse's radius lies between its two half-widths, so a distance within both is inside
    // whatever the direction. The zero check also protects the division below.
    if (m <= 0.0f || (m <= deadZone.x && m <= deadZone.y)) return false;
    const Vector3 n = d / m;
    const Vector3 local = view.InverseTransformDirection(n);
    const float a = std::atan2(local.x, local.z);
    // The radius of the zone towards the goal. With a dead zone of (2, 1) it is 2 for a goal
    // straight sideways and 1 for one straight ahead.
    const float r =
        Engine::Vec3::Magnitude({std::sin(a) * deadZone.x, 0.0f, std::cos(a) * deadZone.y});
    if (m <= r) return false;
    // Stops short of the goal by the radius: a goal 5 away with radius 2 moves the point 3 towards
    // it.
    out = from + n * (m - r);
    return true;
}

}  // namespace Game::Character::Utils
