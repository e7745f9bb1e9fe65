// Angle conversions and the smoothing step every follow camera relies on. Angles of directions
// are radians; smoothed angles are degrees.
#pragma once

#include <limits>

#include "engine/core/Math.h"

namespace Engine {
class Transform;
}

namespace Game::Character::Utils {

class Math {
public:
    // Yaw rotX = atan2(x, z) and elevation rotZ = atan2(y, horizontal length) of a direction.
    static void ToSpherical(const Engine::Vector3& dir, float& rotX, float& rotZ);
    // The unit direction of a yaw and an elevation.
    static void ToCartesian(float rotX, float rotZ, Engine::Vector3& dir);
    // (x, 0, z) normalised; zero for a vertical vector.
    static Engine::Vector3 VectorXZ(const Engine::Vector3& v);
    // Removes the roll: the look rotation of the rotation's forward with world up.
    static void CorrectRotationUp(Engine::Quaternion& rot);

    // Critically damped smoothing toward target; velocity carries over between calls. Smoothing
    // times below 0.0001 s count as 0.0001 s, and the result never passes the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = std::numeric_limits<float>::infinity(),
                            float deltaTime = DefaultDeltaTime());
    // Per component, with the change limited by the vector's length.
    static Engine::Vector3 SmoothDamp(const Engine::Vector3& current, const Engine::Vector3& target,
                                      Engine::Vector3& velocity, float smoothTime,
                                      float maxSpeed = std::numeric_limits<float>::infinity(),
                                      float deltaTime = DefaultDeltaTime());
    // Degrees: the target is first moved to current + the shortest signed difference.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed = std::numeric_limits<float>::infinity(),
                                 float deltaTime = DefaultDeltaTime());

    // The point a follow point at `from` heads for when `goal` has left the dead zone around it:
    // an ellipse of half-widths x sideways and y ahead in the view's axes, which the point keeps
    // towards the goal. False while the goal is still inside, where the point stays.
    static bool PastDeadZone(const Engine::Vector3& from, const Engine::Vector3& goal,
                             const Engine::Vector2& deadZone, const Engine::Transform& view,
                             Engine::Vector3& out);

private:
    // The frame time of the current step.
    static float DefaultDeltaTime();
};

}  // namespace Game::Character::Utils
