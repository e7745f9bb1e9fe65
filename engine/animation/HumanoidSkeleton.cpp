/*
 * Creates a humanoid's bones as a hierarchy of scene objects from one table of names, parents and
 * offsets, and describes them in an Avatar. Build makes the objects first, then copies the shared
 * StandardAvatar and captures the bind pose from the finished hierarchy.
 */
#include "engine/animation/HumanoidSkeleton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// One row per bone. A parent's row must come before its children's, since Build looks the parent
// up among the objects it has already created.
struct BoneLayout {
    const char* name;
    const char* parent;  // null: under "metarig"
    HumanBodyBones bone;
    // Added up along a leg, the offsets put the foot bone at 1.0 - 0.04 - 0.44 - 0.44 = 0.08 m
    // above the root.
    Vector3 offset;  // from the parent, for a 1.8 m figure
};

// Left is -x: the figure faces +z.
constexpr BoneLayout Bones[] = {
    {"hips", nullptr, HumanBodyBones::Hips, {0, 1.0f, 0}},
    {"spine", "hips", HumanBodyBones::Spine, {0, 0.12f, 0}},
    {"chest", "spine", HumanBodyBones::Chest, {0, 0.2f, 0}},
    {"head", "chest", HumanBodyBones::Head, {0, 0.3f, 0}},
    {"upper_arm.L", "chest", HumanBodyBones::LeftUpperArm, {-0.19f, 0.22f, 0}},
    {"forearm.L", "upper_arm.L", HumanBodyBones::LeftLowerArm, {0, -0.28f, 0}},
    {"hand.L", "forearm.L", HumanBodyBones::LeftHand, {0, -0.25f, 0}},
    {"upper_arm.R", "chest", HumanBodyBones::RightUpperArm, {0.19f, 0.22f, 0}},
    {"forearm.R", "upper_arm.R", HumanBodyBones::RightLowerArm, {0, -0.28f, 0}},
    {"hand.R", "forearm.R", HumanBodyBones::RightHand, {0, -0.25f, 0}},
    {"thigh.L", "hips", HumanBodyBones::LeftUpperLeg, {-0.1f, -0.04f, 0}},
    {"shin.L", "thigh.L", HumanBodyBones::LeftLowerLeg, {0, -0.44f, 0}},
    {"foot.L", "shin.L", HumanBodyBones::LeftFoot, {0, -0.44f, 0}},
    {"toe.L", "foot.L", HumanBodyBones::LeftToes, {0, -0.06f, 0.13f}},
    {"thigh.R", "hips", HumanBodyBones::RightUpperLeg, {0.1f, -0.04f, 0}},
    {"shin.R", "thigh.R", HumanBodyBones::RightLowerLeg, {0, -0.44f, 0}},
    {"foot.R", "shin.R", HumanBodyBones::RightFoot, {0, -0.44f, 0}},
    {"toe.R", "foot.R", HumanBodyBones::RightToes, {0, -0.06f, 0.13f}},
};

}  // namespace

std::shared_ptr<const Avatar> HumanoidSkeleton::StandardAvatar() {
    // Built once, on the first call, and shared by all callers, hence const.
    static const std::shared_ptr<const Avatar> standard = [] {
        auto a = std::make_shared<Avatar>();
        a->Name = "Humanoid";
        for (const BoneLayout& b : Bones) a->Set(b.bone, {b.name});
        return a;
    }();
    return standard;
}

std::shared_ptr<const Avatar> HumanoidSkeleton::Build(Transform& root,
                                                      const HumanoidSkeletonOptions& options) {
    // A height of 0.9 gives 0.5, which puts the hips at 0.5 m instead of 1 m.
    const float scale = options.height / 1.8f;
    SceneObject* rig = SceneObject::Create("metarig");
    rig->GetTransform().SetParent(&root, false);
    for (const BoneLayout& b : Bones) {
        // Searched from the rig, not from root, so an object of the same name elsewhere under root
        // is not taken for the parent.
        Transform* parent =
            b.parent ? rig->GetTransform().FindDeep(b.parent) : &rig->GetTransform();
        SceneObject* bone = SceneObject::Create(b.name);
        bone->SetLayer(root.GetSceneObject().Layer());
        bone->GetTransform().SetParent(parent, false);
        bone->GetTransform().SetLocalPosition(b.offset * scale);
    }
    rig->SetLayer(root.GetSceneObject().Layer());
    // A copy, because the bind pose belongs to this figure and the standard avatar is shared.
    auto avatar = std::make_shared<Avatar>(*StandardAvatar());
    // Must follow the loop: the bones have to stand at their scaled offsets when the pose is
    // captured.
    avatar->CaptureBindPose(root);
    return avatar;
}

}  // namespace Engine
