/*
 * Lets the joint types number angular axes from 0 and use degrees, where Bullet expects axes 3 to
 * 5 and radians.
 */
#include "engine/physics/JointSettings.h"

#include "engine/core/Math.h"

namespace Engine::JointSettings {

std::unique_ptr<btGeneric6DofSpring2Constraint> BallJoint(btRigidBody& a, btRigidBody& b,
                                                          const btTransform& frameA,
                                                          const btTransform& frameB) {
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    for (int axis = 0; axis < 3; ++axis) FreeAngular(*c, axis);
    return c;
}

void SetAngularRange(btGeneric6DofSpring2Constraint& c, int axis, float lowDegrees,
                     float highDegrees) {
    // Axis 1 from -90 to 90 becomes Bullet axis 4 from about -1.571 to 1.571.
    c.setLimit(3 + axis, lowDegrees * Mathf::Deg2Rad, highDegrees * Mathf::Deg2Rad);
}

void FreeAngular(btGeneric6DofSpring2Constraint& c, int axis) {
    // Bullet treats a lower limit above the upper one as no limit; only their order matters.
    c.setLimit(3 + axis, 1.0f, -1.0f);
}

}  // namespace Engine::JointSettings
