/*
 * Makes a hinge from Bullet's six-axis constraint. CreateConstraint locks the anchor and two of
 * the three turning axes, then Refresh writes limits, motor and spring to the one left. Each
 * setter stores its value and calls Retune, so a formed joint changes at once and an unformed one
 * picks the value up when it forms. The angle and its rate are read back from the same constraint.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/JointSettings.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {
// The hinge turns about the joint frame's x axis; angles are of this body against its partner.
constexpr int HingeAxis = 0;
}  // namespace

void HingeJoint::SetUseLimits(bool value) {
    useLimits = value;
    Retune();
}
void HingeJoint::SetLimits(const JointLimits& value) {
    limits = value;
    Retune();
}
void HingeJoint::SetUseMotor(bool value) {
    useMotor = value;
    Retune();
}
void HingeJoint::SetMotor(const JointMotor& value) {
    motor = value;
    Retune();
}
void HingeJoint::SetUseSpring(bool value) {
    useSpring = value;
    Retune();
}
void HingeJoint::SetSpring(const JointSpring& value) {
    spring = value;
    Retune();
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) {
    auto c = JointSettings::BallJoint(a, b, frameA, frameB);
    // BallJoint leaves all turning free, so locking y and z leaves only the hinge axis.
    JointSettings::SetAngularRange(*c, 1, 0.0f, 0.0f);
    JointSettings::SetAngularRange(*c, 2, 0.0f, 0.0f);
    Refresh(*c);
    return c;
}

void HingeJoint::Refresh(btTypedConstraint& constraint) {
    // The unchecked cast holds because CreateConstraint makes no other kind of constraint.
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
    if (useLimits)
        JointSettings::SetAngularRange(c, HingeAxis, limits.min, limits.max);
    else
        JointSettings::FreeAngular(c, HingeAxis);
    // Bullet counts the angular axes from 3, after the linear ones, and takes radians: a target of
    // 180 degrees per second is passed as about 3.14.
    c.enableMotor(3 + HingeAxis, useMotor);
    c.setTargetVelocity(3 + HingeAxis, motor.targetVelocity * Mathf::Deg2Rad);
    c.setMaxMotorForce(3 + HingeAxis, motor.freeSpin ? 0.0f : motor.force);
    c.enableSpring(3 + HingeAxis, useSpring);
    c.setStiffness(3 + HingeAxis, spring.spring);
    c.setDamping(3 + HingeAxis, spring.damper);
    c.setEquilibriumPoint(3 + HingeAxis, spring.targetPosition * Mathf::Deg2Rad);
    // A sleeping body would not react to the new settings until something else woke it.
    c.getRigidBodyA().activate(true);
    c.getRigidBodyB().activate(true);
}

float HingeJoint::Angle() const {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(Constraint());
    if (!c) return 0.0f;
    // getAngle returns a cached value, so it is refreshed from the bodies' present poses first.
    c->calculateTransforms();
    return c->getAngle(HingeAxis) * Mathf::Rad2Deg;
}

float HingeJoint::AngularVelocity() const {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(Constraint());
    if (!c) return 0.0f;
    c->calculateTransforms();
    btVector3 axisWorld = c->getAxis(HingeAxis);
    // Only the difference in spin along the hinge counts: 90 degrees per second on A and 30 on B
    // give 60.
    btVector3 relative =
        c->getRigidBodyA().getAngularVelocity() - c->getRigidBodyB().getAngularVelocity();
    return relative.dot(axisWorld) * Mathf::Rad2Deg;
}

}  // namespace Engine
