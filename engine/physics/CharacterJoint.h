// A ball joint with a twist range about its axis and a swing cone, for ragdoll limbs.
#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

class CharacterJoint : public Joint {
public:
    // The axis the swing limits are measured from (together with Axis, the twist axis).
    const Vector3& SwingAxis() const { return swingAxis; }
    void SetSwingAxis(const Vector3& value);
    // Degrees.
    const SoftJointLimit& LowTwistLimit() const { return lowTwistLimit; }
    void SetLowTwistLimit(const SoftJointLimit& value);
    const SoftJointLimit& HighTwistLimit() const { return highTwistLimit; }
    void SetHighTwistLimit(const SoftJointLimit& value);
    // Swing about the swing axis, and about the third axis.
    const SoftJointLimit& Swing1Limit() const { return swing1Limit; }
    void SetSwing1Limit(const SoftJointLimit& value);
    const SoftJointLimit& Swing2Limit() const { return swing2Limit; }
    void SetSwing2Limit(const SoftJointLimit& value);

    Vector3 SecondaryAxis() const override { return swingAxis; }
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;

protected:
    void Refresh(btTypedConstraint& constraint) override;

private:
    Vector3 swingAxis{0.0f, 1.0f, 0.0f};
    SoftJointLimit lowTwistLimit{-20.0f};
    SoftJointLimit highTwistLimit{70.0f};
    SoftJointLimit swing1Limit{40.0f};
    SoftJointLimit swing2Limit{40.0f};
};

}  // namespace Engine
