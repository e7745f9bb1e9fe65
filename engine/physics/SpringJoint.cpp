/*
 * Applies a damped spring as impulses, with no Bullet constraint behind it. CreateConstraint
 * stores the bodies and anchors, and ApplySpringForces does nothing until then.
 */
#include "engine/physics/SpringJoint.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace Engine {

std::unique_ptr<btTypedConstraint> SpringJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                 const btTransform& frameA,
                                                                 const btTransform& frameB) {
    // A spring is a force, not a constraint: remember where it pulls.
    bodyA = &a;
    bodyB = &b;
    localA = FromBt(frameA.getOrigin());
    localB = FromBt(frameB.getOrigin());
    return nullptr;
}

// Meant to run once per simulation step with that step's length, since force times time gives the
// impulse.
void SpringJoint::ApplySpringForces(float stepSeconds) {
    if (!bodyA || !bodyB) return;
    btVector3 pa = bodyA->getCenterOfMassTransform() * ToBt(localA);
    btVector3 pb = bodyB->getCenterOfMassTransform() * ToBt(localB);
    btVector3 d = pb - pa;
    float length = d.length();
    float lo = std::min(minDistance, maxDistance);
    float hi = std::max(minDistance, maxDistance);
    // Signed: in a band of 1 to 2, length 3 gives 1 and pulls, length 0.5 gives -0.5 and pushes
    // apart. Inside the band it is 0, and damping rests too.
    float stretch = length - std::clamp(length, lo, hi);
    if (stretch == 0.0f || length < 1e-6f) return;
    btVector3 n = d / length;
    btVector3 ra = pa - bodyA->getCenterOfMassPosition();
    btVector3 rb = pb - bodyB->getCenterOfMassPosition();
    // Positive when the anchors move apart, which adds to the pull.
    float closing =
        (bodyB->getVelocityInLocalPoint(rb) - bodyA->getVelocityInLocalPoint(ra)).dot(n);
    btVector3 impulse = n * ((Spring() * stretch + Damper() * closing) * stepSeconds);
    bodyA->applyImpulse(impulse, ra);
    bodyA->activate(true);
    if (bodyB->getInvMass() > 0) {
        bodyB->applyImpulse(-impulse, rb);
        bodyB->activate(true);
    }
}

}  // namespace Engine
