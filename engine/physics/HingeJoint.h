// Lets a body turn about one axis, with optional angle limits, a motor and a spring.
#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

class HingeJoint : public Joint {
public:
    bool UseLimits() const { return useLimits; }
    void SetUseLimits(bool value);
    const JointLimits& Limits() const { return limits; }
    void SetLimits(const JointLimits& value);
    bool UseMotor() const { return useMotor; }
    void SetUseMotor(bool value);
    const JointMotor& Motor() const { return motor; }
    void SetMotor(const JointMotor& value);
    bool UseSpring() const { return useSpring; }
    void SetUseSpring(bool value);
    const JointSpring& Spring() const { return spring; }
    void SetSpring(const JointSpring& value);

    // Current angle in degrees from the pose the joint formed in, and its rate.
    float Angle() const;
    float AngularVelocity() const;

    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;

protected:
    void Refresh(btTypedConstraint& constraint) override;

private:
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;
    bool useSpring = false;
    JointSpring spring;
};

}  // namespace Engine
