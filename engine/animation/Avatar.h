// A humanoid description: which bone of a skeleton is which body part, with the bind pose that
// humanoid clips and limb targets work from.
#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

class Transform;

// Body parts, numbered as the platform numbers them.
enum class HumanBodyBones {
    Hips = 0,
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
    LeftFoot = 5,
    RightFoot = 6,
    Spine = 7,
    Chest = 8,
    Neck = 9,
    Head = 10,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    LeftHand = 17,
    RightHand = 18,
    LeftToes = 19,
    RightToes = 20,
    LastBone = 21,
};

class Avatar {
public:
    static constexpr int BoneCount = static_cast<int>(HumanBodyBones::LastBone);

    struct Bone {
        // Bone objects are found by name anywhere below the animator, so an avatar can move
        // between animators whose models nest the skeleton differently.
        std::string name;
        Vector3 bindPosition{0.0f};
        Quaternion bindRotation{1, 0, 0, 0};
    };

    std::string Name;

    bool IsHuman() const;
    bool HasBone(HumanBodyBones bone) const { return !Get(bone).name.empty(); }
    const Bone& Get(HumanBodyBones bone) const { return bones[static_cast<int>(bone)]; }
    void Set(HumanBodyBones bone, Bone value) { bones[static_cast<int>(bone)] = std::move(value); }
    // Records every mapped bone's current local placement under root as the bind pose.
    void CaptureBindPose(const Transform& root);

private:
    std::array<Bone, BoneCount> bones;
};

}  // namespace Engine
