/*
 * Builds the basic humanoid clips in code, from bone angles given as functions of the clip's
 * progress u or as a few key poses, and joins some of them into two animator controllers. Each
 * clip and controller getter keeps its result in a function-local static, so the object is made on
 * the first call and shared, read-only, by later callers. The controllers take their clips
 * straight from the getters, not from the clip library, so they don't depend on RegisterAll having
 * run.
 */
#include "engine/animation/HumanoidClips.h"

#include "engine/animation/HumanoidPoses.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace Engine {

using namespace HumanoidPoses;

std::shared_ptr<const AnimationClip> HumanoidClips::Idle() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        // Head pitches by -2 where Spine pitches by +2, so those two cancel and the Chest's share
        // is what tilts the gaze. The Chest's phase of 0.1 keeps it out of step with the Spine.
        return Make(
            "Idle", 3.0f, true,
            {{B::Spine, [](float u) { return Vector3(2 * Wave(u), 0, 0); }},
             {B::Chest, [](float u) { return Vector3(1.5f * Wave(u, 0.1f), 0, 0); }},
             {B::Head, [](float u) { return Vector3(-2 * Wave(u), 4 * Wave(u * 0.5f), 0); }},
             {B::LeftUpperArm, [](float u) { return Vector3(2 * Wave(u), 0, -6); }},
             {B::RightUpperArm, [](float u) { return Vector3(2 * Wave(u), 0, 6); }},
             {B::LeftLowerArm, [](float) { return Vector3(-10, 0, 0); }},
             {B::RightLowerArm, [](float) { return Vector3(-10, 0, 0); }}});
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> HumanoidClips::Walk() {
    // The last figure is the root speed: 1.6 m/s over a 1.0 s cycle is 1.6 m. Change the speed or
    // the length alone and the distance per cycle no longer fits the leg swing, so the feet slide.
    // Run covers 4.5 * 0.66 = 2.97 m.
    static const std::shared_ptr<const AnimationClip> clip =
        Gait("Walk", 1.0f, {25.0f, 35.0f, 20.0f, 3.0f, 1.6f});
    return clip;
}

std::shared_ptr<const AnimationClip> HumanoidClips::Run() {
    static const std::shared_ptr<const AnimationClip> clip =
        Gait("Run", 0.66f, {45.0f, 80.0f, 45.0f, 12.0f, 4.5f});
    return clip;
}

// Just the x angles grow with u; the sideways ones are constant, so the arms already stand out by
// 25 degrees at u = 0. Half-way, the left thigh is at -25 with its knee at 40, the right at -15
// and 25.
std::shared_ptr<const AnimationClip> HumanoidClips::Jump() {
    // Crouch into the take-off, then knees up with the arms thrown up.
    static const std::shared_ptr<const AnimationClip> clip =
        Make("Jump", 0.4f, false,
             {{B::LeftUpperLeg, [](float u) { return Vector3(-50 * u, 0, -5); }},
              {B::RightUpperLeg, [](float u) { return Vector3(-30 * u, 0, 5); }},
              {B::LeftLowerLeg, [](float u) { return Vector3(80 * u, 0, 0); }},
              {B::RightLowerLeg, [](float u) { return Vector3(50 * u, 0, 0); }},
              {B::LeftUpperArm, [](float u) { return Vector3(-140 * u, 0, -25); }},
              {B::RightUpperArm, [](float u) { return Vector3(-140 * u, 0, 25); }},
              {B::Spine, [](float u) { return Vector3(-5 * u, 0, 0); }}});
    return clip;
}

std::shared_ptr<const AnimationClip> HumanoidClips::Fall() {
    // The sides are mirrored, hence the opposite signs: at wave 1 the arms are at -55 and 55, at
    // wave -1 at -85 and 85, so they rise and sink together, at twice the rate of the legs.
    static const std::shared_ptr<const AnimationClip> clip =
        Make("Fall", 1.0f, true,
             {{B::LeftUpperArm, [](float u) { return Vector3(-20, 0, -70 + 15 * Wave(u * 2)); }},
              {B::RightUpperArm, [](float u) { return Vector3(-20, 0, 70 - 15 * Wave(u * 2)); }},
              {B::LeftLowerArm, [](float) { return Vector3(-20, 0, 0); }},
              {B::RightLowerArm, [](float) { return Vector3(-20, 0, 0); }},
              {B::LeftUpperLeg, [](float u) { return Vector3(-20 + 10 * Wave(u), 0, -8); }},
              {B::RightUpperLeg, [](float u) { return Vector3(-5 - 10 * Wave(u), 0, 8); }},
              {B::LeftLowerLeg, [](float) { return Vector3(30, 0, 0); }},
              {B::RightLowerLeg, [](float) { return Vector3(15, 0, 0); }}});
    return clip;
}

std::shared_ptr<const AnimationClip> HumanoidClips::Fly() {
    // One fist forward, the other arm along the side, legs trailing.
    static const std::shared_ptr<const AnimationClip> clip =
        Make("Fly", 2.0f, true,
             {{B::RightUpperArm, [](float u) { return Vector3(-170 + 3 * Wave(u), 0, 5); }},
              {B::LeftUpperArm, [](float) { return Vector3(10, 0, -8); }},
              {B::Spine, [](float u) { return Vector3(-6 + 2 * Wave(u), 0, 0); }},
              {B::Head, [](float) { return Vector3(-25, 0, 0); }},
              {B::LeftUpperLeg, [](float u) { return Vector3(8 + 4 * Wave(u), 0, -3); }},
              {B::RightUpperLeg, [](float u) { return Vector3(12 - 4 * Wave(u), 0, 3); }},
              {B::LeftLowerLeg, [](float) { return Vector3(10, 0, 0); }},
              {B::RightLowerLeg, [](float) { return Vector3(25, 0, 0); }}});
    return clip;
}

// AddAimArms in HumanoidMoveClips.cpp repeats these four arm angles for aiming on the move. Change
// both together, or the gun arm jumps when the character starts to walk.
std::shared_ptr<const AnimationClip> HumanoidClips::Aim() {
    // Right arm held out along the look, left hand coming across to support it.
    static const std::shared_ptr<const AnimationClip> clip =
        Make("Aim", 1.0f, true,
             {{B::RightUpperArm, [](float) { return Vector3(-90, 0, 0); }},
              {B::RightLowerArm, [](float) { return Vector3(-5, 0, 0); }},
              {B::LeftUpperArm, [](float) { return Vector3(-75, -35, 25); }},
              {B::LeftLowerArm, [](float) { return Vector3(-40, 0, 0); }},
              {B::Spine, [](float u) { return Vector3(1.5f * Wave(u), 0, 0); }}});
    return clip;
}

// Each key starts with its share of the length: 0.3 is 0.66 s into the 2.2 s. The hips offset has
// to be back at zero in the last key for the figure to end standing over its root.
std::shared_ptr<const AnimationClip> HumanoidClips::GetUpFromBack() {
    // Sit up, draw the knees in, rise from the crouch.
    static const std::shared_ptr<const AnimationClip> clip =
        Lying("GetUpFromBack", 2.2f,
              {{0.0f, {0, -0.85f, 0}, -90, 0, 0, 0, 5, 0, 20, -10},
               {0.3f, {0, -0.85f, 0}, -10, 25, 10, -90, 10, -30, 15, -20},
               {0.6f, {0, -0.55f, 0.1f}, 35, 15, 5, -125, 130, -60, 10, -30},
               {1.0f, {0, 0, 0}, 0, 0, 0, 0, 0, 0, 6, -10}});
    return clip;
}

// The key at 0.65 repeats the one at 0.6 in GetUpFromBack but for its time and -40 in place of
// -60, so both ways up pass through one crouch and rise alike.
std::shared_ptr<const AnimationClip> HumanoidClips::GetUpFromChest() {
    // Push up onto hands and knees, crouch, rise.
    static const std::shared_ptr<const AnimationClip> clip =
        Lying("GetUpFromChest", 2.0f,
              {{0.0f, {0, -0.85f, 0}, 90, 0, 0, 0, 5, -10, 20, -10},
               {0.35f, {0, -0.5f, 0}, 80, -10, -5, -80, 95, -70, 5, 0},
               {0.65f, {0, -0.55f, 0.1f}, 35, 15, 5, -125, 130, -40, 10, -30},
               {1.0f, {0, 0, 0}, 0, 0, 0, 0, 0, 0, 6, -10}});
    return clip;
}

void HumanoidClips::RegisterAll() {
    // A new clip has to be added here to reach the library. The list needs one common type, so a
    // controller getter would not compile in it.
    for (auto make : {&Idle,
                      &Walk,
                      &Run,
                      &Jump,
                      &Fall,
                      &Climb,
                      &Fly,
                      &Aim,
                      &GetUpFromBack,
                      &GetUpFromChest,
                      &Sprint,
                      &CrouchIdle,
                      &CrouchWalk,
                      &AimWalkForward,
                      &AimWalkBack,
                      &StrafeLeft,
                      &StrafeRight,
                      &Land,
                      &SuperheroLanding,
                      &ClimbLow,
                      &ClimbMedium,
                      &WallHang,
                      &WallClimbDown,
                      &WallShimmyLeft,
                      &WallShimmyRight,
                      &Death,
                      &MeleePunch,
                      &MeleeJab,
                      &MeleeKick,
                      &MeleeSwing,
                      &Smash,
                      &Shoot,
                      &Reload,
                      &GetInVehicle,
                      &InVehicle,
                      &GetOutVehicle,
                      &JumpOutOfVehicle,
                      &RopeShoot,
                      &RopeFlying,
                      &RopeDrag,
                      &RopeFail,
                      &Glide,
                      &Swim,
                      &SwimStroke}) {
        auto clip = make();
        // The key is made from the clip's own Name, as in "Humanoid/Walk", so names must be unique
        // and renaming a clip changes what it is looked up by.
        AnimationClipLibrary::Register(clip, "Humanoid/" + clip->Name);
    }
}

std::shared_ptr<const AnimatorController> HumanoidClips::LocomotionController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        using Mode = AnimatorConditionMode;
        using Type = AnimatorControllerParameterType;
        auto c = std::make_shared<AnimatorController>();
        c->name = "HumanoidLocomotion";
        c->AddParameter("Forward", Type::Float);
        c->AddParameter("Jump", Type::Float);
        // Starts true, or the IfNot condition below would already be met at the start and Grounded
        // would be left at once.
        c->AddParameter("OnGround", Type::Bool).defaultBool = true;

        auto grounded = std::make_shared<BlendTree1D>();
        grounded->parameter = "Forward";
        // Thresholds rise in order: Forward at 0.25 is an even mix of Idle and Walk, at 0.75 of
        // Walk and Run.
        grounded->children = {{Idle(), 0.0f}, {Walk(), 0.5f}, {Run(), 1.0f}};
        auto airborne = std::make_shared<BlendTree1D>();
        airborne->parameter = "Jump";
        // A vertical speed of 0, at the top of the leap, is half of each clip.
        airborne->children = {{Fall(), -5.0f}, {Jump(), 5.0f}};

        AnimatorControllerLayer layer;
        layer.iKPass = true;
        AnimatorState g;
        g.name = "Grounded";
        g.blendTree = grounded;
        // Tests the same bool as the way back but with the opposite mode, so the two conditions
        // can't both hold and the states don't flip to and fro while OnGround keeps its value.
        g.transitions.push_back(
            {"Airborne", false, {{Mode::IfNot, "OnGround", 0}}, false, 1, true, 0.1f});
        AnimatorState a;
        a.name = "Airborne";
        a.blendTree = airborne;
        a.transitions.push_back(
            {"Grounded", false, {{Mode::If, "OnGround", 0}}, false, 1, true, 0.1f});
        layer.stateMachine.states = {g, a};
        c->layers.push_back(std::move(layer));
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> HumanoidClips::WakeUpController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        using Mode = AnimatorConditionMode;
        auto c = std::make_shared<AnimatorController>();
        c->name = "HumanoidWakeUp";
        AnimatorControllerLayer layer;
        AnimatorState lying;
        lying.name = "Ragdoll";
        // One name serves as bool parameter, transition target and state name, so the three can't
        // drift apart. The get-up states are given no transitions, which is why they aren't left
        // again.
        for (const char* name : {"GetUpFromBack", "GetUpFromChest"}) {
            c->AddParameter(name, AnimatorControllerParameterType::Bool);
            lying.transitions.push_back({name, false, {{Mode::If, name, 0}}, false, 1, true, 0.0f});
            AnimatorState getUp;
            getUp.name = name;
            // Compared as a string_view because == on two const char pointers compares addresses,
            // not text.
            getUp.clip =
                std::string_view(name) == "GetUpFromBack" ? GetUpFromBack() : GetUpFromChest();
            layer.stateMachine.states.push_back(std::move(getUp));
        }
        // Has to wait until after the loop, which is still adding transitions to this state.
        layer.stateMachine.states.insert(layer.stateMachine.states.begin(), std::move(lying));
        layer.stateMachine.defaultState = "Ragdoll";
        c->layers.push_back(std::move(layer));
        return c;
    }();
    return controller;
}

}  // namespace Engine
