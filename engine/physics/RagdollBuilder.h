// Builds a ragdoll on a humanoid transform hierarchy found by bone names: a capsule and a body
// per bone, joined to its parent bone by a character joint, and copies poses in and out.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Transform;
class Rigidbody;
class CapsuleCollider;
class CharacterJoint;

// One bone of a ragdoll. Axes are in the bone's local space; a zero twist axis means along
// the bone, a zero swing axis any axis across it. Angles in degrees, turning the bone against
// its parent.
struct RagdollBoneDef {
    std::string name;
    std::string parent;  // empty for the root bone
    float radius = 0.05f;
    float length = 0.2f;  // along the bone, from its origin towards its child bone
    float massShare = 0.05f;
    Vector3 twistAxis{0.0f};
    Vector3 swingAxis{0.0f};
    float lowTwist = -20.0f;
    float highTwist = 20.0f;
    float swing1 = 30.0f;
    float swing2 = 30.0f;
    // The capsule lies across the bone on this local axis instead (hips), centred on it.
    Vector3 across{0.0f};
};

struct RagdollDescription {
    std::vector<RagdollBoneDef> bones;  // parents before children
    float totalMass = 70.0f;

    // The bones under "metarig" of the humanoid skeleton: hips, spine, chest, head, upper
    // arms, forearms, hands, thighs, shins and feet.
    static RagdollDescription Humanoid();
};

struct RagdollBone {
    std::string name;
    Transform* transform = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* collider = nullptr;
    CharacterJoint* joint = nullptr;  // null on the root bone
};

// The parts of a built ragdoll.
class Ragdoll {
public:
    std::vector<RagdollBone> bones;

    bool Valid() const { return !bones.empty(); }
    const RagdollBone* Find(const std::string& name) const;
    Rigidbody* RootBody() const { return bones.empty() ? nullptr : bones.front().body; }

    void SetKinematic(bool kinematic) const;
    void SetVelocity(const Vector3& velocity) const;
    // Takes the bone poses of an animated body with the same bone names (found under its
    // "metarig" when it has one), so the ragdoll starts where the body stands, moving with the
    // body's velocity.
    void CopyPoseFrom(const Transform& animatedRoot, const Vector3& velocity) const;
    // Gives the animated body the ragdoll's pose: the root bone's position and every bone's
    // rotation, to blend back to animation from.
    void CopyPoseTo(Transform& animatedRoot) const;
};

class RagdollBuilder {
public:
    // Adds the parts to the bones under root (under its "metarig" when it has one). Bones the
    // hierarchy lacks are skipped, as are their children. layer >= 0 puts the parts on it.
    static Ragdoll Build(Transform& root, const RagdollDescription& description, int layer = -1);
    static Ragdoll Build(Transform& root) { return Build(root, RagdollDescription::Humanoid()); }
    // The parts of a ragdoll built earlier on this hierarchy (a template copy, for instance).
    static Ragdoll Collect(Transform& root, const RagdollDescription& description);
};

}  // namespace Engine
