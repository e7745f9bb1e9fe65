#include "engine/animation/HumanoidClips.h"

#include <cmath>

namespace Engine {

namespace {

using B = HumanBodyBones;
// A bone's Euler offset (degrees) from its bind pose at a normalised clip time u in 0..1.
using Pose = std::function<Vector3(float u)>;

constexpr float TwoPi = 2.0f * Mathf::PI;
float Wave(float u, float shift = 0.0f) {
    return std::sin(TwoPi * (u + shift));
}

std::shared_ptr<AnimationClip> Make(const char* name, float length, bool loop,
                                    std::initializer_list<std::pair<B, Pose>> bones) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    for (const auto& [bone, pose] : bones)
        clip->AddBoneRotation(bone, [pose, length](float t) { return pose(t / length); });
    return clip;
}

// Hips rise and fall twice per cycle.
void AddBob(AnimationClip& clip, float height) {
    ClipTrack& t = clip.Tracks.emplace_back();
    t.bone = B::Hips;
    t.property = AnimatedProperty::LocalPosition;
    t.relative = true;
    float length = clip.Length;
    t.function = [height, length](float time) {
        return Vector3(0, height * std::cos(2.0f * TwoPi * time / length), 0);
    };
}

// Legs swing opposite each other (negative x swings a leg forward), knees bend as the leg
// comes through, arms swing against the legs.
std::shared_ptr<AnimationClip> Gait(const char* name, float length, float legSwing, float kneeBend,
                                    float armSwing, float lean, float speed) {
    auto clip = Make(
        name, length, true,
        {{B::LeftUpperLeg, [=](float u) { return Vector3(-legSwing * Wave(u), 0, 0); }},
         {B::RightUpperLeg, [=](float u) { return Vector3(legSwing * Wave(u), 0, 0); }},
         {B::LeftLowerLeg,
          [=](float u) { return Vector3(5 + kneeBend * std::max(0.0f, Wave(u, 0.25f)), 0, 0); }},
         {B::RightLowerLeg,
          [=](float u) { return Vector3(5 + kneeBend * std::max(0.0f, Wave(u, 0.75f)), 0, 0); }},
         {B::LeftUpperArm, [=](float u) { return Vector3(armSwing * Wave(u), 0, -6); }},
         {B::RightUpperArm, [=](float u) { return Vector3(-armSwing * Wave(u), 0, 6); }},
         {B::LeftLowerArm, [=](float) { return Vector3(-15 - armSwing * 0.5f, 0, 0); }},
         {B::RightLowerArm, [=](float) { return Vector3(-15 - armSwing * 0.5f, 0, 0); }},
         {B::Spine, [=](float u) { return Vector3(lean, 6 * Wave(u), 0); }},
         {B::Head, [=](float u) { return Vector3(-lean * 0.5f, -6 * Wave(u), 0); }}});
    AddBob(*clip, 0.02f * legSwing / 25.0f);
    clip->RootVelocity = {0, 0, speed};
    return clip;
}

}  // namespace

std::shared_ptr<const AnimationClip> HumanoidClips::Idle() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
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
    static const std::shared_ptr<const AnimationClip> clip =
        Gait("Walk", 1.0f, 25.0f, 35.0f, 20.0f, 3.0f, 1.6f);
    return clip;
}

std::shared_ptr<const AnimationClip> HumanoidClips::Run() {
    static const std::shared_ptr<const AnimationClip> clip =
        Gait("Run", 0.66f, 45.0f, 80.0f, 45.0f, 12.0f, 4.5f);
    return clip;
}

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

std::shared_ptr<const AnimationClip> HumanoidClips::Climb() {
    // Hand over hand up a wall: arms above the head, legs pushing in turn.
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto c =
            Make("Climb", 1.0f, true,
                 {{B::LeftUpperArm, [](float u) { return Vector3(-150 + 25 * Wave(u), 0, -10); }},
                  {B::RightUpperArm, [](float u) { return Vector3(-150 - 25 * Wave(u), 0, 10); }},
                  {B::LeftLowerArm, [](float u) { return Vector3(-30 - 20 * Wave(u), 0, 0); }},
                  {B::RightLowerArm, [](float u) { return Vector3(-30 + 20 * Wave(u), 0, 0); }},
                  {B::LeftUpperLeg, [](float u) { return Vector3(-45 - 25 * Wave(u), 0, -10); }},
                  {B::RightUpperLeg, [](float u) { return Vector3(-45 + 25 * Wave(u), 0, 10); }},
                  {B::LeftLowerLeg, [](float u) { return Vector3(70 + 20 * Wave(u), 0, 0); }},
                  {B::RightLowerLeg, [](float u) { return Vector3(70 - 20 * Wave(u), 0, 0); }}});
        c->RootVelocity = {0, 1.2f, 0};
        return c;
    }();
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

void HumanoidClips::RegisterAll() {
    for (auto make : {&Idle, &Walk, &Run, &Jump, &Fall, &Climb, &Fly, &Aim}) {
        auto clip = make();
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
        c->AddParameter("OnGround", Type::Bool).defaultBool = true;

        auto grounded = std::make_shared<BlendTree1D>();
        grounded->parameter = "Forward";
        grounded->children = {{Idle(), 0.0f}, {Walk(), 0.5f}, {Run(), 1.0f}};
        auto airborne = std::make_shared<BlendTree1D>();
        airborne->parameter = "Jump";
        airborne->children = {{Fall(), -5.0f}, {Jump(), 5.0f}};

        AnimatorControllerLayer layer;
        layer.iKPass = true;
        AnimatorState g;
        g.name = "Grounded";
        g.blendTree = grounded;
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

}  // namespace Engine
