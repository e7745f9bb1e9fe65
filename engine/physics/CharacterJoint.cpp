/*
 * Keeps the twist and swing settings and maps them onto the three angular axes of a Bullet
 * constraint: CreateConstraint builds the ball joint, and Refresh writes the limits into it.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/JointSettings.h"

namespace Engine {

void CharacterJoint::SetSwingAxis(const Vector3& value) {
    swingAxis = value;
    // SecondaryAxis reports this axis, so a change goes through Rebuild, while the limit setters
    // use Retune.
    Rebuild();
}
void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& value) {
    lowTwistLimit = value;
    Retune();
}
void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& value) {
    highTwistLimit = value;
    Retune();
}
void CharacterJoint::SetSwing1Limit(const SoftJointLimit& value) {
    swing1Limit = value;
    Retune();
}
void CharacterJoint::SetSwing2Limit(const SoftJointLimit& value) {
    swing2Limit = value;
    Retune();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                    const btTransform& frameA,
                                                                    const btTransform& frameB) {
    auto c = JointSettings::BallJoint(a, b, frameA, frameB);
    Refresh(*c);
    return c;
}

void CharacterJoint::Refresh(btTypedConstraint& constraint) {
    // The cast is unchecked, so only a constraint of this type may be passed in.
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
    // Twist about the axis; swing 1 about the swing axis, swing 2 about the third axis. The
    // middle axis of the decomposition must stay below 90 degrees.
    JointSettings::SetAngularRange(c, 0, lowTwistLimit.limit, highTwistLimit.limit);
    // Swing ranges are symmetric and the sign of a limit is dropped: -40 gives -40 to 40, and 120
    // is cut to 85.
    float s1 = std::min(std::fabs(swing1Limit.limit), 85.0f);
    float s2 = std::min(std::fabs(swing2Limit.limit), 177.0f);
    JointSettings::SetAngularRange(c, 1, -s1, s1);
    JointSettings::SetAngularRange(c, 2, -s2, s2);
}

}  // namespace Engine
