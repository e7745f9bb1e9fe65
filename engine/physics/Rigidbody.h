// A simulated body: mass, velocities, forces, gravity, kinematic motion, frozen axes, sleeping
// and interpolation. Its shape is made of the colliders on its object and children.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;

namespace Engine {

class PhysicsScene;
struct PhysicsObject;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float value);
    // Linear and angular damping per second.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    // Moved only by MovePosition, MoveRotation and its transform; pushes dynamic bodies.
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    // Position locks are along world axes, rotation locks about the body's own axes.
    int Constraints() const { return constraints; }
    void SetConstraints(int value);
    RigidbodyInterpolation Interpolation() const { return interpolation; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolation = value; }
    CollisionDetectionMode GetCollisionDetectionMode() const { return collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);
    float MaxAngularVelocity() const { return maxAngularVelocity; }
    void SetMaxAngularVelocity(float value) { maxAngularVelocity = value; }
    // Kinetic energy per unit of mass below which the body may fall asleep.
    float SleepThreshold() const { return sleepThreshold; }
    void SetSleepThreshold(float value);

    // Centre of mass in the object's local axes (in world units, unscaled); computed from the
    // colliders until set.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& value);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;
    // Diagonal inertia about the principal axes; computed from the colliders until set.
    Vector3 InertiaTensor() const;
    void SetInertiaTensor(const Vector3& value);
    Quaternion InertiaTensorRotation() const { return inertiaRotation; }
    void SetInertiaTensorRotation(const Quaternion& value);
    void ResetInertiaTensor();

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& value);
    // Radians per second, world space.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // The simulated pose; setting it moves the body at once (its transform follows after the
    // next step).
    Vector3 Position() const;
    void SetPosition(const Vector3& value);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& value);
    // Kinematic bodies travel there over the next step, pushing what is in the way; dynamic
    // ones are placed there.
    void MovePosition(const Vector3& value);
    void MoveRotation(const Quaternion& value);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    // A push away from a point, falling off linearly to nothing at the radius (radius 0: full
    // force at any distance). upwardsModifier lowers the centre of the push, lifting the body.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                           float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // World box around the body's colliders.
    Bounds GetBounds() const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsScene;

    // Values kept while the body is not in a physics scene, and the settings of the body.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraintsNone;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 7.0f;
    float sleepThreshold = 0.005f;
    bool customCenterOfMass = false;
    Vector3 centerOfMass{0.0f};
    bool customInertia = false;
    Vector3 inertiaTensor{1.0f};
    Quaternion inertiaRotation{1, 0, 0, 0};
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};

    // Continuous forces of the coming step, cleared after it.
    Vector3 forceSum{0.0f};
    Vector3 accelerationSum{0.0f};
    Vector3 torqueSum{0.0f};
    Vector3 angularAccelerationSum{0.0f};
    bool hasForces = false;

    // Pending placement from MovePosition/MoveRotation or the pose setters.
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition{0.0f};
    Quaternion moveRotation{1, 0, 0, 0};

    PhysicsScene* scene = nullptr;
    PhysicsObject* object = nullptr;
    btRigidBody* Body() const;
};

}  // namespace Engine
