// Procedural clips for the humanoid skeleton (idle, walk and run cycles with arm swing, jump,
// fall, climb, fly, aim, getting up from the back and from the chest), a small locomotion
// controller and the get-up controller of ragdolls built from them.
#pragma once

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace Engine {

class HumanoidClips {
public:
    static std::shared_ptr<const AnimationClip> Idle();
    // Walk 1.6 m/s and run 4.5 m/s of root motion.
    static std::shared_ptr<const AnimationClip> Walk();
    static std::shared_ptr<const AnimationClip> Run();
    static std::shared_ptr<const AnimationClip> Jump();
    static std::shared_ptr<const AnimationClip> Fall();
    // Climbs 1.2 m/s up.
    static std::shared_ptr<const AnimationClip> Climb();
    static std::shared_ptr<const AnimationClip> Fly();
    static std::shared_ptr<const AnimationClip> Aim();
    // From lying on the back (head towards -z, hips 0.15 m up) or on the chest (head towards
    // +z) to standing over the root; not looping.
    static std::shared_ptr<const AnimationClip> GetUpFromBack();
    static std::shared_ptr<const AnimationClip> GetUpFromChest();

    // Puts every clip in the clip library as "Humanoid/<Name>".
    static void RegisterAll();

    // "Grounded" blends idle, walk and run by "Forward" (0, 0.5, 1); it leaves for "Airborne"
    // (fall to jump by "Jump", the vertical speed) when "OnGround" goes false, and comes back
    // when it is true again. The base layer runs the look-at and limb pass.
    static std::shared_ptr<const AnimatorController> LocomotionController();
    // "Ragdoll" (no motion) goes at once to "GetUpFromBack" or "GetUpFromChest" when the bool
    // of that name is set, and stays there until the animator is rebound.
    static std::shared_ptr<const AnimatorController> WakeUpController();
};

}  // namespace Engine
