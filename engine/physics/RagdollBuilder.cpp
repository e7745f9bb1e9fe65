/*
 * Turns a list of bone definitions into capsules, bodies and joints on an existing transform
 * hierarchy, and moves poses between that hierarchy and an animated one. Bones are matched purely
 * by name, so both sides must use the names in the description. Definitions are worked through in
 * list order and a bone is built only if its parent already was, so parents have to come first.
 * The resulting list keeps that order, and the pose copying relies on its first entry being the
 * root bone.
 */
#include "engine/physics/RagdollBuilder.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

// Falls back to the root itself, so hierarchies with and without the rig object go through the
// same code.
const Transform* RigOf(const Transform& root) {
    const Transform* rig = root.Find("metarig");
    return rig ? rig : &root;
}

// The rig object itself is tried before its descendants. The cast lets callers that hold a const
// root still get a bone they can change.
Transform* FindBone(const Transform& root, const std::string& name) {
    const Transform* rig = RigOf(root);
    if (rig->GetSceneObject().Name() == name) return const_cast<Transform*>(rig);
    return rig->FindDeep(name);
}

// The sign is dropped and ties go to the lower index: (0.5, -0.8, 0.1) gives 1, and (1, 1, 0)
// gives 0.
int DominantAxis(const Vector3& v) {
    Vector3 a = glm::abs(v);
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

// Direction of the bone in its own space: towards its first child bone of the description,
// or on from its parent when it has none (hands, feet, head).
Vector3 BoneDirection(const Transform& bone, const RagdollDescription& d, const Transform& root,
                      const RagdollBoneDef& def) {
    // List order decides between several children: in the humanoid the head is listed before the
    // upper arms, so the chest points at the head. A child that is not directly below the bone, or
    // sits on its origin, is passed over.
    for (const RagdollBoneDef& other : d.bones) {
        if (other.parent != def.name) continue;
        if (Transform* child = FindBone(root, other.name); child && child->Parent() == &bone) {
            Vector3 local = child->LocalPosition();
            if (Vec3::SqrMagnitude(local) > 1e-8f) return Vec3::Normalize(local);
        }
    }
    // The offset from the parent is measured in world space, so it has to be turned into the
    // bone's own axes.
    if (const Transform* parent = bone.Parent()) {
        Vector3 world = bone.Position() - parent->Position();
        if (Vec3::SqrMagnitude(world) > 1e-8f)
            return Vec3::Normalize(bone.InverseTransformDirection(world));
    }
    return Vec3::Up;
}

// Removes from a helper vector its part along the axis, leaving a perpendicular. Up is the helper
// unless the axis is within about 26 degrees of vertical, where the remainder would get too short;
// an axis of (0, 1, 0) therefore uses right and gives (1, 0, 0).
Vector3 Across(const Vector3& axis) {
    Vector3 a = Vec3::Normalize(axis);
    Vector3 pick = std::fabs(a.y) < 0.9f ? Vec3::Up : Vec3::Right;
    return Vec3::Normalize(pick - a * Vec3::Dot(a, pick));
}

// Walks the target's tree, not the model's. A child without a namesake keeps its pose and so does
// everything below it; the target passed in is itself left unchanged.
void CopyLocalPoses(const Transform& model, Transform& target) {
    for (Transform* child : target.Children()) {
        const std::string& name = child->GetSceneObject().Name();
        Transform* source = model.Find(name);
        if (!source) continue;
        child->SetLocalPositionAndRotation(source->LocalPosition(), source->LocalRotation());
        child->SetLocalScale(source->LocalScale());
        CopyLocalPoses(*source, *child);
    }
}

}  // namespace

RagdollDescription RagdollDescription::Humanoid() {
    RagdollDescription d;
    const Vector3 x = Vec3::Right;
    const Vector3 z = Vec3::Forward;
    // The reference points into the vector and is good only until the next call adds a bone, so
    // each bone must be finished before another is started.
    auto bone = [&](const char* name, const char* parent, float radius, float length,
                    float share) -> RagdollBoneDef& {
        RagdollBoneDef s;
        s.name = name;
        s.parent = parent;
        s.radius = radius;
        s.length = length;
        s.massShare = share;
        d.bones.push_back(s);
        return d.bones.back();
    };
    // Hands back the same definition so that a swing axis can be set in the same statement.
    auto limits = [](RagdollBoneDef& s, float low, float high, float swing1,
                     float swing2) -> RagdollBoneDef& {
        s.lowTwist = low;
        s.highTwist = high;
        s.swing1 = swing1;
        s.swing2 = swing2;
        return s;
    };
    // The mass shares add up to 1: 0.54 for hips, spine, chest and head, and 0.23 for the limbs of
    // each side. Changing one share changes the weight of the whole ragdoll unless another makes
    // up for it.
    RagdollBoneDef& hips = bone("hips", "", 0.12f, 0.32f, 0.18f);
    hips.across = x;
    limits(bone("spine", "hips", 0.11f, 0.2f, 0.12f), -20, 20, 30, 20).swingAxis = x;
    limits(bone("chest", "spine", 0.13f, 0.28f, 0.16f), -20, 20, 30, 20).swingAxis = x;
    limits(bone("head", "chest", 0.1f, 0.24f, 0.08f), -45, 45, 40, 30).swingAxis = x;
    for (const char* side : {"L", "R"}) {
        std::string s = side;
        limits(bone(("upper_arm." + s).c_str(), "chest", 0.05f, 0.28f, 0.03f), -30, 30, 70, 70)
            .swingAxis = z;
        // Elbows and knees bend about their sideways axis, one way only.
        RagdollBoneDef& forearm =
            bone(("forearm." + s).c_str(), ("upper_arm." + s).c_str(), 0.04f, 0.25f, 0.02f);
        // With the twist axis laid sideways, the twist limits become the bending range: 130
        // degrees one way and 2 the other, with 5 degrees of swing.
        forearm.twistAxis = x;
        limits(forearm, -130, 2, 5, 5);
        limits(bone(("hand." + s).c_str(), ("forearm." + s).c_str(), 0.035f, 0.12f, 0.01f), -10, 10,
               40, 25)
            .swingAxis = x;
        limits(bone(("thigh." + s).c_str(), "hips", 0.07f, 0.44f, 0.1f), -20, 20, 70, 30)
            .swingAxis = x;
        RagdollBoneDef& shin =
            bone(("shin." + s).c_str(), ("thigh." + s).c_str(), 0.055f, 0.44f, 0.05f);
        shin.twistAxis = x;
        // The knee's range has the opposite sign to the elbow's, so it folds the other way.
        limits(shin, -2, 130, 5, 5);
        limits(bone(("foot." + s).c_str(), ("shin." + s).c_str(), 0.045f, 0.16f, 0.02f), -10, 10,
               30, 20)
            .swingAxis = x;
    }
    return d;
}

// The pointer leads into the bone list and is lost when the list grows; Build is done with it
// before it appends the next bone.
const RagdollBone* Ragdoll::Find(const std::string& name) const {
    for (const RagdollBone& b : bones)
        if (b.name == name) return &b;
    return nullptr;
}

void Ragdoll::SetKinematic(bool kinematic) const {
    for (const RagdollBone& b : bones) b.body->SetIsKinematic(kinematic);
}

void Ragdoll::SetVelocity(const Vector3& velocity) const {
    for (const RagdollBone& b : bones) {
        // A kinematic body only records these values, without handing them to Bullet, so make the
        // bodies dynamic first if they are to fly off at this speed.
        b.body->SetVelocity(velocity);
        b.body->SetAngularVelocity(Vec3::Zero);
    }
}

void Ragdoll::CopyPoseFrom(const Transform& animatedRoot, const Vector3& velocity) const {
    // The first bone is read below, so an empty ragdoll has to leave here.
    if (bones.empty()) return;
    const Transform* sourceRig = RigOf(animatedRoot);
    Transform* targetRig = bones.front().transform->Parent();
    // The local pass also reaches transforms that carry no body, which the loop over the bones
    // would miss.
    if (targetRig) CopyLocalPoses(*sourceRig, *targetRig);
    // World poses settle any difference above the rig.
    for (const RagdollBone& b : bones)
        if (Transform* source = FindBone(animatedRoot, b.name))
            b.transform->SetPositionAndRotation(source->Position(), source->Rotation());
    SetVelocity(velocity);
}

void Ragdoll::CopyPoseTo(Transform& animatedRoot) const {
    // Parents are turned before their children, because turning a parent afterwards would carry
    // the child away from the world rotation it was just given.
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* target = FindBone(animatedRoot, bones[i].name);
        if (!target) continue;
        // Only the root takes a position. The others keep their own offsets, so joints that gave
        // way in the simulation do not stretch the animated skeleton.
        if (i == 0)
            target->SetPositionAndRotation(bones[i].transform->Position(),
                                           bones[i].transform->Rotation());
        else
            target->SetRotation(bones[i].transform->Rotation());
    }
}

Ragdoll RagdollBuilder::Build(Transform& root, const RagdollDescription& d, int layer) {
    Ragdoll out;
    for (const RagdollBoneDef& def : d.bones) {
        Transform* bone = FindBone(root, def.name);
        if (!bone) continue;
        const RagdollBone* parent = def.parent.empty() ? nullptr : out.Find(def.parent);
        // Skipping passes down the chain: without "upper_arm.L" the forearm finds no parent, and
        // then neither does the hand.
        if (!def.parent.empty() && !parent) continue;
        SceneObject& o = bone->GetSceneObject();
        if (layer >= 0) o.SetLayer(layer);

        // Capsules follow the nearest local axis; the skeleton's bones lie along theirs.
        Vector3 along = BoneDirection(*bone, d, root, def);
        bool across = def.across != Vec3::Zero;
        Vector3 axisDir = across ? Vec3::Normalize(def.across) : along;
        int axis = DominantAxis(axisDir);
        auto* capsule = o.AddComponent<CapsuleCollider>();
        capsule->SetDirection(axis);
        capsule->SetRadius(def.radius);
        // A capsule is never shorter than its two round ends: radius 0.04 with length 0.05 gives a
        // height of 0.08, a sphere.
        capsule->SetHeight(std::max(def.length, 2.0f * def.radius));
        // The bone's origin is at its joint, so the capsule is moved half a length along: 0.125
        // for a forearm of 0.25.
        capsule->SetCenter(across ? Vec3::Zero : along * (def.length * 0.5f));

        auto* body = o.AddComponent<Rigidbody>();
        // An upper arm gets 70 * 0.03 = 2.1; the floor keeps tiny shares from making a nearly
        // weightless body.
        body->SetMass(std::max(0.1f, d.totalMass * def.massShare));
        body->SetDrag(0.05f);
        body->SetAngularDrag(0.5f);
        body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);

        CharacterJoint* joint = nullptr;
        if (parent) {
            joint = o.AddComponent<CharacterJoint>();
            Vector3 twist = def.twistAxis != Vec3::Zero ? def.twistAxis : along;
            // The swing axis is derived from the twist axis actually chosen, so the default is
            // perpendicular even when the definition overrides the twist.
            Vector3 swing = def.swingAxis != Vec3::Zero ? def.swingAxis : Across(twist);
            joint->SetAxis(twist);
            joint->SetSwingAxis(swing);
            joint->SetLowTwistLimit({def.lowTwist});
            joint->SetHighTwistLimit({def.highTwist});
            joint->SetSwing1Limit({def.swing1});
            joint->SetSwing2Limit({def.swing2});
            joint->SetConnectedBody(parent->body);
            // The limits are about the pose the bones stand in now, the rest pose.
            joint->CaptureReferencePose();
        }
        out.bones.push_back({def.name, bone, body, capsule, joint});
    }
    // The parts of one body pass through each other. A hand that ends up under the hips is
    // held by its wrist where the hips push it out: the two never agree and the limb twitches
    // on for good instead of coming to rest.
    for (size_t i = 0; i < out.bones.size(); ++i)
        for (size_t k = i + 1; k < out.bones.size(); ++k)
            Physics::IgnoreCollision(*out.bones[i].collider, *out.bones[k].collider);
    return out;
}

// Looks up existing parts and adds none. Only the body is required; the collider and the joint are
// stored as found.
Ragdoll RagdollBuilder::Collect(Transform& root, const RagdollDescription& d) {
    Ragdoll out;
    for (const RagdollBoneDef& def : d.bones) {
        Transform* bone = FindBone(root, def.name);
        if (!bone) continue;
        auto* body = bone->GetSceneObject().GetComponent<Rigidbody>();
        if (!body) continue;
        out.bones.push_back({def.name, bone, body,
                             bone->GetSceneObject().GetComponent<CapsuleCollider>(),
                             bone->GetSceneObject().GetComponent<CharacterJoint>()});
    }
    return out;
}

}  // namespace Engine
