// Shared set-up of Bullet's six-axis joint for the joint types (internal to the physics layer).
#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <memory>

namespace Engine::JointSettings {

// A six-axis joint whose linear axes are locked and angular axes free.
std::unique_ptr<btGeneric6DofSpring2Constraint> BallJoint(btRigidBody& a, btRigidBody& b,
                                                          const btTransform& frameA,
                                                          const btTransform& frameB);
// Angular axis 0..2 limited to [low, high] degrees; equal bounds lock it; low > high frees it.
void SetAngularRange(btGeneric6DofSpring2Constraint& c, int axis, float lowDegrees,
                     float highDegrees);
void FreeAngular(btGeneric6DofSpring2Constraint& c, int axis);

}  // namespace Engine::JointSettings
