/*
 * Tells whether the mapped bones are enough for a humanoid, and reads the bind pose from a live
 * skeleton by bone name.
 */
#include "engine/animation/Avatar.h"

#include "engine/core/Transform.h"

namespace Engine {

bool Avatar::IsHuman() const {
    for (HumanBodyBones b : {HumanBodyBones::Hips, HumanBodyBones::Spine, HumanBodyBones::Head,
                             HumanBodyBones::LeftUpperLeg, HumanBodyBones::RightUpperLeg,
                             HumanBodyBones::LeftUpperArm, HumanBodyBones::RightUpperArm})
        if (!HasBone(b)) return false;
    return true;
}

void Avatar::CaptureBindPose(const Transform& root) {
    for (Bone& b : bones) {
        if (b.name.empty()) continue;
        const Transform* t = root.Name() == b.name ? &root : root.FindDeep(b.name);
        // A bone not found under root keeps the bind pose it had, so a partial skeleton updates
        // just the bones it holds.
        if (!t) continue;
        b.bindPosition = t->LocalPosition();
        b.bindRotation = t->LocalRotation();
    }
}

}  // namespace Engine
