// Plain value types of the physics layer: force modes, query options, hits, contacts and the
// settings records of joints and wheels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// How a force or torque is applied.
enum class ForceMode {
    Force,           // continuous, scaled by mass and step time
    Acceleration,    // continuous, ignores mass
    Impulse,         // instant, scaled by mass
    VelocityChange,  // instant, ignores mass
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::QueriesHitTriggers() says
    Ignore,
    Collide,
};

// Axes a body may not move or turn along; combine with |.
enum RigidbodyConstraints : int {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

enum class RigidbodyInterpolation {
    None,
    // The transform shows a pose between the last two fixed steps, for smooth motion.
    Interpolate,
};

enum class CollisionDetectionMode {
    Discrete,
    // Swept tests against fast motion, for bodies that must not pass through thin walls.
    Continuous,
};

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The collider's body, null for static colliders.
    Rigidbody* rigidbody = nullptr;
    // The body's transform when there is one, otherwise the collider's.
    Transform* transform = nullptr;
    // Triangle of a mesh collider, -1 for other shapes.
    int triangleIndex = -1;
};

struct ContactPoint {
    Vector3 point{0.0f};
    // Points from the other collider towards this one.
    Vector3 normal{0.0f};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

// A contact as one of the two colliders sees it.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    Transform* transform = nullptr;  // the other body's transform, else the other collider's
    std::vector<ContactPoint> contacts;
    // Velocity of the other body minus this one's, taken before the impact: its dot product
    // with a contact normal is positive while the two approach.
    Vector3 relativeVelocity{0.0f};
    // Total impulse the contact applied this step, along the normals towards this collider.
    Vector3 impulse{0.0f};

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    // Degrees for hinges; a fraction of the travel for wheel suspensions.
    float targetPosition = 0.0f;
};

struct JointMotor {
    float targetVelocity = 0.0f;  // degrees per second
    float force = 0.0f;           // the largest torque the motor applies
    bool freeSpin = false;
};

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;
    float bounciness = 0.0f;
};

struct SoftJointLimit {
    float limit = 0.0f;  // degrees for angular limits, metres for linear ones
    float bounciness = 0.0f;
};

// Tyre grip as a function of slip: rising to the extremum, then falling to the asymptote.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip factor at the given slip (sign ignored).
    float Evaluate(float slip) const;
};

struct WheelHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 forwardDir{0.0f};
    Vector3 sidewaysDir{0.0f};
    // Suspension force pressing the wheel on the ground, in newtons.
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

}  // namespace Engine
