// Builds a drivable body without any content: a box chassis on a rigid body and four wheel
// colliders, for tests, benchmarks and showcase scenes.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace Engine {

class SceneObject;
class Rigidbody;
class WheelCollider;

struct CarBodySettings {
    float mass = 1200.0f;
    Vector3 chassisSize{1.8f, 0.6f, 4.0f};
    // Chassis centre above the root's origin; the root stands about at ground level.
    float chassisHeight = 0.65f;
    float wheelRadius = 0.35f;
    float suspensionDistance = 0.25f;
    float spring = 35000.0f;
    float damper = 4500.0f;
    // Wheel tops, relative to the root: half the track and half the wheelbase.
    float halfTrack = 0.8f;
    float halfWheelbase = 1.35f;
    float wheelTopHeight = 0.4f;
    // Centre of mass, relative to the root, kept low so the car does not tip.
    Vector3 centerOfMass{0.0f, 0.45f, 0.0f};
};

struct CarBody {
    Rigidbody* body = nullptr;
    // Front left, front right, rear left, rear right.
    std::array<WheelCollider*, 4> wheels{};
    WheelCollider* FrontLeft() const { return wheels[0]; }
    WheelCollider* FrontRight() const { return wheels[1]; }
    WheelCollider* RearLeft() const { return wheels[2]; }
    WheelCollider* RearRight() const { return wheels[3]; }
};

class CarBodyBuilder {
public:
    // Adds to root: a Rigidbody, a child "Chassis" with a box collider and children
    // "WheelFL", "WheelFR", "WheelRL", "WheelRR" with wheel colliders. The car faces +z.
    static CarBody Build(SceneObject& root, const CarBodySettings& settings = {});
};

}  // namespace Engine
