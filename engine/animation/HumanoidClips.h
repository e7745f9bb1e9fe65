// Procedural clips for the humanoid skeleton: standing, walking, running and sprinting, crouching,
// aiming and strafing, jumping, falling and landing, climbing over obstacles and up walls,
// fighting, shooting, getting into and out of vehicles, the rope, gliding, flying, swimming,
// dying and getting up; a small locomotion controller and the get-up controller of ragdolls.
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

    // On foot: sprint 7.5 m/s; crouching still and at 1.2 m/s; aiming while walking forwards
    // and backwards and while side-stepping to the left and right, 2 m/s; landing from a jump
    // (bending into it and back up) and the super landing on one knee and a fist.
    static std::shared_ptr<const AnimationClip> Sprint();
    static std::shared_ptr<const AnimationClip> CrouchIdle();
    static std::shared_ptr<const AnimationClip> CrouchWalk();
    static std::shared_ptr<const AnimationClip> AimWalkForward();
    static std::shared_ptr<const AnimationClip> AimWalkBack();
    static std::shared_ptr<const AnimationClip> StrafeLeft();
    static std::shared_ptr<const AnimationClip> StrafeRight();
    static std::shared_ptr<const AnimationClip> Land();
    static std::shared_ptr<const AnimationClip> SuperheroLanding();
    // Over an obstacle about waist high (hands on the top, knees tucked through) and onto one
    // about chest high (reach up, hang, pull up, a knee onto the edge, stand); the body itself is
    // carried by whoever plays them. Up a wall: hanging on it, climbing down at 1.2 m/s and
    // shifting sideways at 1 m/s to the left and right (the way up is Climb).
    static std::shared_ptr<const AnimationClip> ClimbLow();
    static std::shared_ptr<const AnimationClip> ClimbMedium();
    static std::shared_ptr<const AnimationClip> WallHang();
    static std::shared_ptr<const AnimationClip> WallClimbDown();
    static std::shared_ptr<const AnimationClip> WallShimmyLeft();
    static std::shared_ptr<const AnimationClip> WallShimmyRight();

    // Actions. Falling dead onto the back. The blows play over any other move (they bend the
    // arms or a leg from where they are): a right punch, a left jab, a right kick, a blade or club
    // swung down; the ground smash jumps and drives both fists into the ground half-way through.
    // Shooting kicks the aiming arm back, reloading lowers it and brings the other hand over.
    static std::shared_ptr<const AnimationClip> Death();
    static std::shared_ptr<const AnimationClip> MeleePunch();
    static std::shared_ptr<const AnimationClip> MeleeJab();
    static std::shared_ptr<const AnimationClip> MeleeKick();
    static std::shared_ptr<const AnimationClip> MeleeSwing();
    static std::shared_ptr<const AnimationClip> Smash();
    static std::shared_ptr<const AnimationClip> Shoot();
    static std::shared_ptr<const AnimationClip> Reload();
    // Into a vehicle (reach for the door, duck in, sit), seated at the wheel, out of it, and out
    // of a moving one with a roll.
    static std::shared_ptr<const AnimationClip> GetInVehicle();
    static std::shared_ptr<const AnimationClip> InVehicle();
    static std::shared_ptr<const AnimationClip> GetOutVehicle();
    static std::shared_ptr<const AnimationClip> JumpOutOfVehicle();
    // The rope: the throw, hanging on it in flight, yanking something in, and a throw that
    // misses; gliding with the arms spread; treading water and swimming forward.
    static std::shared_ptr<const AnimationClip> RopeShoot();
    static std::shared_ptr<const AnimationClip> RopeFlying();
    static std::shared_ptr<const AnimationClip> RopeDrag();
    static std::shared_ptr<const AnimationClip> RopeFail();
    static std::shared_ptr<const AnimationClip> Glide();
    static std::shared_ptr<const AnimationClip> Swim();
    static std::shared_ptr<const AnimationClip> SwimStroke();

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
