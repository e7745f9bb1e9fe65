// The procedural humanoid skeleton: "metarig" and its bones (hips, spine, chest, head, arms,
// hands, legs, feet, toes) as plain scene objects, and the avatar that maps them.
#pragma once

#include <memory>

#include "engine/animation/Avatar.h"
#include "engine/core/Math.h"

namespace Engine {

class Transform;

struct HumanoidSkeletonOptions {
    // Standing height in metres; every bone scales with it.
    float height = 1.8f;
};

class HumanoidSkeleton {
public:
    // Creates "metarig" under root (feet at root's origin, facing root's forward) and returns
    // the avatar with its bind pose. Game code finds the bones by path: "metarig/hips".
    static std::shared_ptr<const Avatar> Build(Transform& root,
                                               const HumanoidSkeletonOptions& options = {});
    // The bone names of the skeleton, without a bind pose.
    static std::shared_ptr<const Avatar> StandardAvatar();
    // Gives every bone of a skeleton built under root a lit primitive shape ("<bone>.mesh"
    // children: capsules for limbs, boxes for hips, chest and feet, spheres for head and
    // hands), so that the figure and what the animator does to it can be seen.
    static void AddVisuals(Transform& root, const Color& body, const Color& skin);
};

}  // namespace Engine
