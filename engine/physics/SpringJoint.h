// Pulls two anchor points together with a damped spring once their distance leaves the
// [MinDistance, MaxDistance] band.
#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

class SpringJoint : public Joint {
public:
    float Spring() const { return spring; }
    void SetSpring(float value) { spring = value; }
    float Damper() const { return damper; }
    void SetDamper(float value) { damper = value; }
    float MinDistance() const { return minDistance; }
    void SetMinDistance(float value) { minDistance = value; }
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value) { maxDistance = value; }

    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
    void ApplySpringForces(float stepSeconds) override;

private:
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    // The anchor in each body's mass frame, fixed when the joint forms.
    btRigidBody* bodyA = nullptr;
    btRigidBody* bodyB = nullptr;
    Vector3 localA{0.0f};
    Vector3 localB{0.0f};
};

}  // namespace Engine
