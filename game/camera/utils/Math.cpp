#include "game/camera/utils/Math.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Game::Character::Utils {

using Engine::Quaternion;
using Engine::Vector3;

void Math::ToSpherical(const Vector3& dir, float& rotX, float& rotZ) {
    rotX = std::atan2(dir.x, dir.z);
    rotZ = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z));
}

void Math::ToCartesian(float rotX, float rotZ, Vector3& dir) {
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

float Math::DefaultDeltaTime() {
    return Engine::Time::DeltaTime();
}

}  // namespace Game::Character::Utils
