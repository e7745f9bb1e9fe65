// A joint whose six axes are each locked, limited or free. With all three linear axes
// limited, the anchors may be at most LinearLimit apart in any direction: a rope.
#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

// Locked holds an axis at zero, Limited keeps it within the limit set for it, and Free leaves it
// alone.
enum class ConfigurableJointMotion { Locked, Limited, Free };

// Every axis starts Free, so a new joint holds nothing until a motion is changed. Motions and
// limits are independent: a limit has no effect while its axis is not Limited, but it is kept for
// when it becomes so.
class ConfigurableJoint : public Joint {
public:
    // The second axis of the joint frame (y), in the object's local space.
    const Vector3& GetSecondaryAxis() const { return secondaryAxis; }
    void SetSecondaryAxis(const Vector3& value);

    // Entries 0 to 2 are the linear axes and 3 to 5 the angular ones; Refresh and the free-axis
    // checks depend on that order.
    ConfigurableJointMotion XMotion() const { return motion[0]; }
    ConfigurableJointMotion YMotion() const { return motion[1]; }
    ConfigurableJointMotion ZMotion() const { return motion[2]; }
    ConfigurableJointMotion AngularXMotion() const { return motion[3]; }
    ConfigurableJointMotion AngularYMotion() const { return motion[4]; }
    ConfigurableJointMotion AngularZMotion() const { return motion[5]; }
    // Each setter goes through SetMotion and so rebuilds the joint, even when the mode stays the
    // same.
    void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
    void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
    void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
    void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
    void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
    void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }

    // Metres; used by the limited linear axes.
    const SoftJointLimit& LinearLimit() const { return linearLimit; }
    // Rebuilds the joint, unlike the angular limits below, which are applied to the live
    // constraint.
    void SetLinearLimit(const SoftJointLimit& value);
    // Degrees; used by the limited angular axes.
    const SoftJointLimit& LowAngularXLimit() const { return lowAngularXLimit; }
    void SetLowAngularXLimit(const SoftJointLimit& value);
    const SoftJointLimit& HighAngularXLimit() const { return highAngularXLimit; }
    void SetHighAngularXLimit(const SoftJointLimit& value);
    const SoftJointLimit& AngularYLimit() const { return angularYLimit; }
    void SetAngularYLimit(const SoftJointLimit& value);
    const SoftJointLimit& AngularZLimit() const { return angularZLimit; }
    void SetAngularZLimit(const SoftJointLimit& value);

    Vector3 SecondaryAxis() const override { return secondaryAxis; }
    // Null when all six axes are free.
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
    // Not null only for a rope with at least one angular axis that is locked or limited.
    std::unique_ptr<btTypedConstraint> CreateSecondConstraint(btRigidBody& a, btRigidBody& b,
                                                              const btTransform& frameA,
                                                              const btTransform& frameB) override;

protected:
    // Rewrites all six axes of a six-axis constraint and leaves a rope untouched.
    void Refresh(btTypedConstraint& constraint) override;

private:
    void SetMotion(int axisIndex, ConfigurableJointMotion m);
    bool IsRope() const;

    Vector3 secondaryAxis{0.0f, 1.0f, 0.0f};
    ConfigurableJointMotion motion[6] = {
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    // Shared by the three linear axes: a value of 2 is the rope's length, or a range of -2 to 2 on
    // each Limited axis when there is no rope.
    SoftJointLimit linearLimit{0.0f};
    SoftJointLimit lowAngularXLimit{0.0f};
    SoftJointLimit highAngularXLimit{0.0f};
    SoftJointLimit angularYLimit{0.0f};
    SoftJointLimit angularZLimit{0.0f};
};

}  // namespace Engine
