// Base of the joints: the body this joint holds to (or the world), anchors, axis, breaking
// limits and the forces the joint applied in the last step.
#pragma once

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace Engine {

class PhysicsScene;
class Rigidbody;

// Components that want to hear that a joint on their object broke implement this.
class JointBreakListener {
public:
    virtual ~JointBreakListener() = default;
    // The joint is destroyed right after the call.
    virtual void OnJointBreak(float breakForce) = 0;
};

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    // Null holds the body to a fixed point of the world.
    Rigidbody* ConnectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    // In the object's local space.
    const Vector3& Anchor() const { return anchor; }
    void SetAnchor(const Vector3& value);
    const Vector3& Axis() const { return axis; }
    void SetAxis(const Vector3& value);
    // On by default: the connected anchor is taken where the anchor is when the joint forms.
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);
    // In the connected body's local space, or the world's without a connected body.
    Vector3 ConnectedAnchor() const { return connectedAnchor; }
    void SetConnectedAnchor(const Vector3& value);
    // A force or torque above these breaks and destroys the joint.
    float BreakForce() const { return breakForce; }
    void SetBreakForce(float value) { breakForce = value; }
    float BreakTorque() const { return breakTorque; }
    void SetBreakTorque(float value) { breakTorque = value; }
    // Whether the two joined bodies still collide with each other.
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool value);

    // Takes the bodies' present turn against each other as the joint's zero angle. A joint
    // takes it when it first forms unless this was called earlier; later forming (after the
    // object was off, say) keeps it, so limits stay where the rest pose put them.
    void CaptureReferencePose();

    // Force and torque the joint applied to its body in the last step, world space.
    Vector3 CurrentForce() const { return currentForce; }
    Vector3 CurrentTorque() const { return currentTorque; }

    void OnEnable() override;
    void OnDisable() override;

    // Engine side: the constraint between the two bodies, given the joint frame (x = axis)
    // in each body's mass frame. Null when the joint acts through forces (springs) or holds
    // nothing.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) = 0;
    // A second constraint for joints that need two (a rope that also holds its angles).
    virtual std::unique_ptr<btTypedConstraint> CreateSecondConstraint(btRigidBody& a,
                                                                      btRigidBody& b,
                                                                      const btTransform& frameA,
                                                                      const btTransform& frameB);
    // The second axis of the joint frame, in the object's local space.
    virtual Vector3 SecondaryAxis() const { return Vec3::Up; }
    // Forces applied before each simulation step by joints that are springs.
    virtual void ApplySpringForces(float /*stepSeconds*/) {}

protected:
    // Settings changed: the constraint is rebuilt before the next step.
    void Rebuild();
    // Settings that can change on the live constraint.
    virtual void Refresh(btTypedConstraint& /*constraint*/) {}
    // Applies changed settings of that kind at once when the joint is formed.
    void Retune() {
        if (constraint) Refresh(*constraint);
    }
    btTypedConstraint* Constraint() const { return constraint.get(); }

private:
    friend class PhysicsScene;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0.0f};
    Vector3 axis{1.0f, 0.0f, 0.0f};
    bool autoConfigureConnectedAnchor = true;
    Vector3 connectedAnchor{0.0f};
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    bool enableCollision = false;

    Vector3 currentForce{0.0f};
    Vector3 currentTorque{0.0f};
    bool hasReference = false;
    Quaternion referenceRotation{1, 0, 0, 0};  // own body's turn against the partner's

    PhysicsScene* scene = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    std::unique_ptr<btTypedConstraint> secondConstraint;
    struct Feedback;
    std::unique_ptr<Feedback> feedback;
    Rigidbody* ownBody = nullptr;
    Rigidbody* partnerBody = nullptr;
    Vector3 anchorInMassFrame{0.0f};
    bool formed = false;
    bool broken = false;
};

}  // namespace Engine
