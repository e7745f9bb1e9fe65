/*
 * Turns the six axis modes and their limits into at most two Bullet constraints. When all three
 * linear axes are Limited, a one-row distance constraint acts as the rope, and a six-axis
 * constraint is added only if some angular axis is not free. Other mixes use the six-axis
 * constraint alone, and six free axes give none. Changing a mode, the linear limit or the
 * secondary axis rebuilds the joint, while angular limits are rewritten on the live constraint
 * through Refresh.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <cmath>

#include "engine/physics/JointSettings.h"

namespace Engine {

namespace {

// Keeps two anchor points at most a length apart, and lets them come closer freely: a rope.
class RopeConstraint : public btTypedConstraint {
public:
    // MAX_CONSTRAINT_TYPE marks this as none of Bullet's built-in joints. The pivots must be given
    // in the bodies' centre-of-mass frames, because WorldA and WorldB multiply them by those
    // transforms.
    RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB,
                   btScalar maxLength)
        : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b),
          pivotInA(pivotA),
          pivotInB(pivotB),
          length(maxLength) {}

    void SetLength(btScalar value) { length = value; }

    // Asks the solver for a row only near full stretch. With a length of 2 the row appears beyond
    // 1.96, so a fast body meets it before it overshoots; a slack rope costs nothing.
    void getInfo1(btConstraintInfo1* info) override {
        btScalar d = (WorldB() - WorldA()).length();
        // Taut, or about to be.
        info->m_numConstraintRows = d > length * btScalar(0.98) ? 1 : 0;
        info->nub = 0;
    }

    void getInfo2(btConstraintInfo2* info) override {
        btVector3 pa = WorldA();
        btVector3 pb = WorldB();
        btVector3 d = pb - pa;
        btScalar distance = d.length();
        // Coinciding anchors give no direction, and dividing by the distance would fail.
        if (distance < SIMD_EPSILON) return;
        btVector3 n = d / distance;
        btVector3 ra = pa - m_rbA.getCenterOfMassPosition();
        btVector3 rb = pb - m_rbB.getCenterOfMassPosition();
        // The pull acts at the anchor, not the centre of mass, so its lever arm also turns the
        // body.
        btVector3 ja = ra.cross(n);
        btVector3 jb = rb.cross(n);
        for (int i = 0; i < 3; ++i) {
            info->m_J1linearAxis[i] = n[i];
            info->m_J1angularAxis[i] = ja[i];
            if (info->m_J2linearAxis) info->m_J2linearAxis[i] = -n[i];
            info->m_J2angularAxis[i] = -jb[i];
        }
        // The speed at which the anchors must close. With length 2, fps 50 and erp 0.2, a distance
        // of 2.1 asks for 1 m/s inwards, while 1.97 gives -0.3, so the anchors may still part at
        // up to 0.3 m/s.
        info->m_constraintError[0] = info->fps * info->erp * (distance - length);
        // It can only pull.
        info->m_lowerLimit[0] = 0;
        info->m_upperLimit[0] = SIMD_INFINITY;
    }

    // Bullet's base class requires both overrides; writes are dropped and reads give 0.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    btVector3 WorldA() const { return m_rbA.getCenterOfMassTransform() * pivotInA; }
    btVector3 WorldB() const { return m_rbB.getCenterOfMassTransform() * pivotInB; }

    btVector3 pivotInA;
    btVector3 pivotInB;
    btScalar length;
};

}  // namespace

void ConfigurableJoint::SetSecondaryAxis(const Vector3& value) {
    secondaryAxis = value;
    Rebuild();
}

// Needs a rebuild because a mode can change which constraints exist, not only their numbers. The
// index runs from 0 to 5 and is not checked.
void ConfigurableJoint::SetMotion(int axisIndex, ConfigurableJointMotion m) {
    motion[axisIndex] = m;
    Rebuild();
}

// Rebuilds instead of retuning, since the rope copies its length when it is created and Refresh
// passes ropes by.
void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& value) {
    linearLimit = value;
    Rebuild();
}

// Angular ranges live only in the six-axis constraint, so Refresh can replace them in place.
// Before the joint forms this just stores the value, which CreateConstraint reads later.
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& value) {
    lowAngularXLimit = value;
    Retune();
}
void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& value) {
    highAngularXLimit = value;
    Retune();
}
void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& value) {
    angularYLimit = value;
    Retune();
}
void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& value) {
    angularZLimit = value;
    Retune();
}

// One linear axis with another mode is enough to end the rope; the remaining Limited axes are then
// held separately, each within its own range.
bool ConfigurableJoint::IsRope() const {
    for (int i = 0; i < 3; ++i)
        if (motion[i] != ConfigurableJointMotion::Limited) return false;
    return true;
}

namespace {
// Reads exactly three entries: pass motion for the linear axes, motion + 3 for the angular ones.
bool AllFree(const ConfigurableJointMotion* m) {
    for (int i = 0; i < 3; ++i)
        if (m[i] != ConfigurableJointMotion::Free) return false;
    return true;
}
}  // namespace

std::unique_ptr<btTypedConstraint> ConfigurableJoint::CreateConstraint(btRigidBody& a,
                                                                       btRigidBody& b,
                                                                       const btTransform& frameA,
                                                                       const btTransform& frameB) {
    const bool rope = IsRope();
    const bool angularFree = AllFree(motion + 3);
    if (rope && angularFree)
        return std::make_unique<RopeConstraint>(a, b, frameA.getOrigin(), frameB.getOrigin(),
                                                linearLimit.limit);
    if (!rope && angularFree && AllFree(motion)) return nullptr;
    auto c = JointSettings::BallJoint(a, b, frameA, frameB);
    // BallJoint starts with locked linear and free angular axes, so the real modes must be written
    // before the constraint is used.
    Refresh(*c);
    return c;
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::CreateSecondConstraint(
    btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB) {
    // Without angular holds the first constraint is already the rope, and a second would double
    // it.
    if (!IsRope() || AllFree(motion + 3)) return nullptr;
    return std::make_unique<RopeConstraint>(a, b, frameA.getOrigin(), frameB.getOrigin(),
                                            linearLimit.limit);
}

void ConfigurableJoint::Refresh(btTypedConstraint& constraint) {
    auto* c = dynamic_cast<btGeneric6DofSpring2Constraint*>(&constraint);
    // Retune also arrives here with a rope as the first constraint, which has no axes to set.
    if (!c) return;
    const bool rope = IsRope();
    for (int i = 0; i < 3; ++i) {
        float lo = 1.0f, hi = -1.0f;  // free
        // Under a rope the linear axes stay free, as the second constraint holds the distance.
        // Separate limits of 2 would let a corner reach about 3.46, where the rope stops at 2 in
        // every direction.
        if (!rope && motion[i] == ConfigurableJointMotion::Locked) lo = hi = 0.0f;
        if (!rope && motion[i] == ConfigurableJointMotion::Limited) {
            lo = -linearLimit.limit;
            hi = linearLimit.limit;
        }
        c->setLimit(i, lo, hi);
    }
    // The x axis has separate low and high bounds. The y and z axes mirror one value whatever its
    // sign, so 30 and -30 both mean -30 to 30 degrees.
    const float ranges[3][2] = {{lowAngularXLimit.limit, highAngularXLimit.limit},
                                {-std::fabs(angularYLimit.limit), std::fabs(angularYLimit.limit)},
                                {-std::fabs(angularZLimit.limit), std::fabs(angularZLimit.limit)}};
    for (int i = 0; i < 3; ++i) {
        switch (motion[3 + i]) {
            case ConfigurableJointMotion::Locked:
                JointSettings::SetAngularRange(*c, i, 0, 0);
                break;
            case ConfigurableJointMotion::Limited:
                JointSettings::SetAngularRange(*c, i, ranges[i][0], ranges[i][1]);
                break;
            case ConfigurableJointMotion::Free:
                JointSettings::FreeAngular(*c, i);
                break;
        }
    }
}

}  // namespace Engine
