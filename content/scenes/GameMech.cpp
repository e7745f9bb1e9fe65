/*
 * Builds a walking mech out of blocks and drives it with animation clips computed from functions
 * instead of loaded from assets. AddMechWalking dresses a root that already carries a
 * DrivableMech: it adds the body, a slippery box, and an animator whose clips also carry the
 * motion that moves the root. The clips find the body's parts by path, so the node names made in
 * Model and the paths written in Clip must stay the same. The ride and the guns are templates that
 * AddMechWalking fetches by name, so RegisterMechTemplates has to run before it.
 */
#include "content/scenes/GameMech.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/audio/SynthClips.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GameExplosives.h"
#include "content/scenes/GameWeapons.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/combat/RangeWeaponProjectile.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/mech/MechAnimationController.h"
#include "game/vehicles/mech/MechController.h"
#include "game/vehicles/mech/MechGunController.h"

namespace Content::Scenes {

namespace {

using Engine::AnimationClip;
using Engine::AnimatorConditionMode;
using Engine::AnimatorControllerParameterType;
using Engine::AnimatorState;
using Engine::AnimatorStateTransition;
using Engine::Color;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

constexpr Color Grey{0.35f, 0.37f, 0.42f, 1.0f};
constexpr Color Dark{0.18f, 0.19f, 0.22f, 1.0f};
constexpr Color Orange{0.9f, 0.45f, 0.1f, 1.0f};
constexpr Color Visor{0.55f, 0.75f, 0.85f, 1.0f};

// [Units: metres per second, degrees per second] the walk's and the turns' root motion.
constexpr float WalkSpeed = 2.5f;
constexpr float BackSpeed = 1.5f;
// At full turn a whole circle takes 360 / 45 = 8 seconds.
constexpr float TurnSpeed = 45.0f;
// [Units: seconds] one step of each leg.
constexpr float StepTime = 1.2f;
// [Units: seconds] the side turns and the turn round.
constexpr float SideTurnTime = 1.0f;
constexpr float TurnRoundTime = 1.5f;
// [Units: metres] the body sinks so far when it sits.
constexpr float SitDepth = 1.1f;

constexpr float TwoPi = 6.2831853f;

constexpr const char* LaserTemplate = "MechLaser";
constexpr const char* MissilesTemplate = "MechMissiles";
constexpr const char* MechGunsTemplate = "MechGuns";

// The offset is in the parent's space, so a part keeps its place on the body wherever the mech
// stands.
SceneObject* Node(const std::string& name, Transform& parent, const Vector3& at) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetLocalPosition(at);
    return o;
}

// A pose of the whole mech at a clip time: each hip's swing, the body's height and lean.
struct Pose {
    // Hips and lean are degrees about the local x axis, height is metres from rest. Whatever a
    // pose leaves unset stays at zero, so Pose{} is the mech standing still.
    std::function<float(float)> hipL = [](float) { return 0.0f; };
    std::function<float(float)> hipR = [](float) { return 0.0f; };
    std::function<float(float)> height = [](float) { return 0.0f; };
    std::function<float(float)> lean = [](float) { return 0.0f; };
};

// Each clip gets the same four tracks, even where the pose leaves a part at zero. That way a state
// puts back what another one moved: the lean of the shooting stance returns to zero in the walk.
// The functions are copied into the tracks, so the pose may go out of scope afterwards.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop,
                                    const Pose& pose) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    const auto track = [&](const char* path, Engine::AnimatedProperty property,
                           std::function<Vector3(float)> f) {
        Engine::ClipTrack t;
        t.path = path;
        t.property = property;
        t.function = std::move(f);
        clip->Tracks.push_back(std::move(t));
    };
    using P = Engine::AnimatedProperty;
    track("Model/HipL", P::LocalRotation, [f = pose.hipL](float t) { return Vector3(f(t), 0, 0); });
    track("Model/HipR", P::LocalRotation, [f = pose.hipR](float t) { return Vector3(f(t), 0, 0); });
    // This sets the whole local position, so "Model" is held at x = 0 and z = 0 under the root; an
    // offset given to it there would be lost.
    track("Model", P::LocalPosition, [f = pose.height](float t) { return Vector3(0, f(t), 0); });
    track("Model/Upper", P::LocalRotation,
          [f = pose.lean](float t) { return Vector3(f(t), 0, 0); });
    return clip;
}

// Legs swung in turn, forwards or backwards, a small bob with each step.
Pose Stride(float swing, float period) {
    // The lambdas capture by value because they outlive this call. With swing 25 and period 1.2,
    // at t = 0.3 the sine is 1: the left hip is at 25 degrees, the right at -25 and the body 8 cm
    // down. The absolute value makes the body dip twice in a period, once for each leg, and the
    // pose is back at rest when the period ends, so a loop closes without a jump.
    Pose p;
    p.hipL = [=](float t) { return swing * std::sin(TwoPi * t / period); };
    p.hipR = [=](float t) { return -swing * std::sin(TwoPi * t / period); };
    p.height = [=](float t) { return -0.08f * std::fabs(std::sin(TwoPi * t / period)); };
    return p;
}

AnimatorStateTransition To(const std::string& state, float duration = 0.0f) {
    AnimatorStateTransition t;
    t.destinationState = state;
    t.duration = duration;
    return t;
}

AnimatorStateTransition OnTrigger(const std::string& state, const char* trigger,
                                  float duration = 0.0f) {
    // The threshold is unused for a trigger, hence the 0.
    AnimatorStateTransition t = To(state, duration);
    t.conditions.push_back({AnimatorConditionMode::If, trigger, 0.0f});
    return t;
}

// Back to walking when the turn has played through, with no blend, so it turns exactly.
AnimatorStateTransition WhenPlayed(const std::string& state) {
    AnimatorStateTransition t = To(state);
    t.hasExitTime = true;
    // Counted in clip lengths, not seconds: for Turn180 it is reached after 1.5 seconds.
    t.exitTime = 1.0f;
    return t;
}

AnimatorState State(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
    AnimatorState s;
    s.name = name;
    s.clip = std::move(clip);
    return s;
}

// The walker's states: sitting, walking and turning by the stick, the side turns, the turn
// round and the shooting stance.
std::shared_ptr<const Engine::AnimatorController> MechAnimator() {
    // Built on the first call and shared by every mech after that, so nothing particular to one
    // mech may be kept in it.
    static const std::shared_ptr<const Engine::AnimatorController> built = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "Mech";
        // The conditions and the blend tree below refer to these parameters by their names as
        // plain strings; a rename has to be made in both places.
        for (const char* f : {"Forward", "Turn"})
            c->AddParameter(f, AnimatorControllerParameterType::Float);
        for (const char* t : {"Up", "Down", "Right90", "Left90", "Turn180"})
            c->AddParameter(t, AnimatorControllerParameterType::Trigger);
        c->AddParameter("MakeShoot", AnimatorControllerParameterType::Bool);

        Pose sit;
        sit.hipL = sit.hipR = [](float) { return -70.0f; };
        sit.height = [](float) { return -SitDepth; };
        auto walk = Clip("Walk", StepTime, true, Stride(25.0f, StepTime));
        // One loop of 1.2 seconds carries the mech 2.5 * 1.2 = 3 m, so changing the speed or the
        // step time alone changes how far it travels with each step.
        walk->RootVelocity = {0.0f, 0.0f, WalkSpeed};
        // The negative swing starts with the other leg; the backward travel itself comes from
        // RootVelocity.
        auto back = Clip("Back", StepTime, true, Stride(-18.0f, StepTime));
        back->RootVelocity = {0.0f, 0.0f, -BackSpeed};
        auto turnL = Clip("TurnLeft", StepTime, true, Stride(10.0f, StepTime));
        turnL->RootAngularSpeed = -TurnSpeed;
        auto turnR = Clip("TurnRight", StepTime, true, Stride(10.0f, StepTime));
        turnR->RootAngularSpeed = TurnSpeed;
        auto side90L = Clip("Left90", SideTurnTime, false, Stride(15.0f, SideTurnTime));
        // Speed times clip length has to give exactly 90 degrees, which is why the speed is
        // derived from the time: changing SideTurnTime alters the pace and not the angle.
        side90L->RootAngularSpeed = -90.0f / SideTurnTime;
        auto side90R = Clip("Right90", SideTurnTime, false, Stride(15.0f, SideTurnTime));
        side90R->RootAngularSpeed = 90.0f / SideTurnTime;
        // With half the clip as its period, the stride runs twice in 1.5 seconds and ends with the
        // legs at rest. The turn is 180 / 1.5 = 120 degrees per second.
        auto round = Clip("Turn180", TurnRoundTime, false, Stride(15.0f, TurnRoundTime / 2.0f));
        round->RootAngularSpeed = 180.0f / TurnRoundTime;
        Pose brace;
        brace.hipL = [](float) { return -12.0f; };
        brace.hipR = [](float) { return 12.0f; };
        brace.height = [](float) { return -0.2f; };
        // A shake of 4 degrees, four times a second. The clip lasts one second, so it holds whole
        // swings and loops smoothly.
        brace.lean = [](float t) { return 4.0f * std::sin(TwoPi * t * 4.0f); };

        // The stick's two values are a point in this plane: (0, 1) plays the walk alone, (0, 0)
        // the stand, and points between them blend the neighbours.
        auto tree = std::make_shared<Engine::BlendTree2D>();
        tree->parameterX = "Turn";
        tree->parameterY = "Forward";
        tree->children = {{Clip("Stand", 2.0f, true, Pose{}), {0.0f, 0.0f}},
                          {walk, {0.0f, 1.0f}},
                          {back, {0.0f, -1.0f}},
                          {turnL, {-1.0f, 0.0f}},
                          {turnR, {1.0f, 0.0f}}};

        Engine::AnimatorControllerLayer layer;
        Engine::AnimatorStateMachine& m = layer.stateMachine;
        // The mech starts seated, and "Up" is the one trigger that leads out of this state.
        m.defaultState = "Sit";
        AnimatorState sitting = State("Sit", Clip("Sit", 1.0f, true, sit));
        // There is no clip for standing up: this 0.6 second blend is the movement, taking the hips
        // from -70 degrees to 0 and raising the body by 1.1 m.
        sitting.transitions = {OnTrigger("Move", "Up", 0.6f)};
        AnimatorState move;
        move.name = "Move";
        move.blendTree2D = tree;
        // The state's name comes from MechController rather than a literal, so the two cannot
        // drift apart.
        AnimatorStateTransition aim =
            To(QuelmGames::Mech::MechController::LaserShootStateName, 0.15f);
        aim.conditions.push_back({AnimatorConditionMode::If, "MakeShoot", 0.0f});
        move.transitions = {OnTrigger("Right90", "Right90"), OnTrigger("Left90", "Left90"),
                            OnTrigger("Turn180", "Turn180"), aim};
        AnimatorState shoot = State(QuelmGames::Mech::MechController::LaserShootStateName,
                                    Clip("Shoot", 1.0f, true, brace));
        AnimatorStateTransition relax = To("Move", 0.15f);
        relax.conditions.push_back({AnimatorConditionMode::IfNot, "MakeShoot", 0.0f});
        // A turn begun while shooting also ends in "Move"; if MakeShoot is still set by then, the
        // aim transition leads back to the stance from there.
        shoot.transitions = {relax, OnTrigger("Right90", "Right90"), OnTrigger("Left90", "Left90"),
                             OnTrigger("Turn180", "Turn180")};
        AnimatorState right = State("Right90", side90R);
        right.transitions = {WhenPlayed("Move")};
        AnimatorState left = State("Left90", side90L);
        left.transitions = {WhenPlayed("Move")};
        AnimatorState turn = State("Turn180", round);
        turn.transitions = {WhenPlayed("Move")};
        // The states are copied in here, so transitions added to the local variables after this
        // line would not reach the machine.
        m.states = {sitting, move, shoot, right, left, turn};
        // Taken from any state, so "Down" seats the mech even in the middle of a turn, which has
        // no other way out before its end.
        AnimatorStateTransition down = OnTrigger("Sit", "Down", 0.6f);
        // Otherwise a second "Down" while seated would start the sitting over again.
        down.canTransitionToSelf = false;
        m.anyStateTransitions = {down};
        // The reference m points into layer, so the state machine has to be complete before this
        // move.
        c->layers.push_back(std::move(layer));
        return c;
    }();
    return built;
}

// Hips, legs and feet; the upper body with the cockpit, the arms' laser guns and the shoulder's
// missile pod.
void Model(Game::Mech::DrivableMech& mech, Transform& model) {
    for (const float side : {-1.0f, 1.0f}) {
        // The hip is the pivot that the clips swing, and its blocks hang below it. The sole ends
        // at 1.9 - 1.8 - 0.1 = 0, level with the model's origin.
        SceneObject* hip = Node(side < 0.0f ? "HipL" : "HipR", model, {0.7f * side, 1.9f, 0.0f});
        Transform& h = hip->GetTransform();
        Block("Thigh", h, Paint(Grey), {0.0f, -0.5f, 0.0f}, {0.55f, 1.0f, 0.65f});
        Block("Shin", h, Paint(Dark), {0.0f, -1.35f, 0.05f}, {0.45f, 0.8f, 0.5f});
        Block("Foot", h, Paint(Grey), {0.0f, -1.8f, 0.2f}, {0.7f, 0.2f, 1.1f});
    }
    SceneObject* upper = Node("Upper", model, {0.0f, 2.0f, 0.0f});
    Transform& u = upper->GetTransform();
    Block("Pelvis", u, Paint(Dark), {0.0f, 0.1f, 0.0f}, {1.8f, 0.4f, 1.0f});
    // The cockpit holds the whole pilot.
    Block("Torso", u, Paint(Orange), {0.0f, 1.0f, 0.0f}, {2.4f, 1.6f, 2.0f});
    // The torso's front face is at z = 1.0; the visor reaches 1.035, so it stands a little proud
    // of it instead of sharing its surface.
    Block("Visor", u, Paint(Visor), {0.0f, 1.35f, 1.01f}, {1.2f, 0.4f, 0.05f});
    for (const float side : {-1.0f, 1.0f}) {
        Block(side < 0.0f ? "GunL" : "GunR", u, Paint(Grey), {1.4f * side, 0.9f, 0.6f},
              {0.3f, 0.3f, 1.4f});
        // The gun's block ends at 0.6 + 0.7 = 1.3, so the point lies 5 cm beyond the barrel's tip.
        Transform* muzzle =
            &Node(side < 0.0f ? "LasergunPoint1" : "LasergunPoint2", u, {1.4f * side, 0.9f, 1.35f})
                 ->GetTransform();
        (side < 0.0f ? mech.LasergunPoint1 : mech.LasergunPoint2) = muzzle;
    }
    SceneObject* pod = Node("Launcher", u, {0.8f, 1.95f, 0.1f});
    Block("Pod", pod->GetTransform(), Paint(Dark), Vector3(0.0f), {0.6f, 0.4f, 0.9f});
    mech.LauncherPoint1 =
        &Node("LauncherPoint1", pod->GetTransform(), {0.0f, 0.0f, 0.5f})->GetTransform();
    // Guns, muzzle points, visor and pod are all under this part, so turning it carries them along
    // while the legs keep their heading.
    mech.rotatedPart = &u;
}

// A vehicle's gun of the rack's kind, firing without end: it needs no ammunition of the hero's
// and no stamina.
template <typename Gun>
Gun* VehicleGun(SceneObject& root, WeaponNameList kind) {
    // A kind missing from the weapon list leaves the gun with its own default settings.
    auto* gun = root.AddComponent<Gun>();
    if (const WeaponSettings* s = GameWeaponList().Find(kind)) ApplyWeaponSettings(*s, *gun);
    // These must come after ApplyWeaponSettings, so that the rack's values for the hero's gun do
    // not overwrite them.
    gun->AmmoType = Game::Weapons::AmmoTypes::None;
    gun->IsFiniteAmmo = false;
    gun->EnergyCost = 0.0f;
    // At the root's own origin, so the shot starts wherever the gun's object is placed.
    SceneObject* muzzle =
        Node(Game::Weapons::RangedWeapon::MuzzleName, root.GetTransform(), Vector3(0.0f));
    gun->Muzzle = &muzzle->GetTransform();
    return gun;
}

}  // namespace

// Changes nothing on a root without a DrivableMech. An existing "Model" child is kept and added
// to; otherwise one is made under that name, since the clips' paths begin with it.
void AddMechWalking(SceneObject& root) {
    auto* mech = root.GetComponent<Game::Mech::DrivableMech>();
    if (!mech) return;
    Transform& t = root.GetTransform();
    Transform* model = t.Find("Model");
    if (!model) model = &Node("Model", t, Vector3(0.0f))->GetTransform();
    Model(*mech, *model);
    // It slides on its box while its walk moves it, and stands as it was left.
    if (auto* box = root.GetComponent<Engine::BoxCollider>()) {
        auto slide = Engine::PhysicMaterial::Create("MechFeet", 0.0f, 0.0f, 0.0f);
        // The minimum lets the zero win over the ground's friction: against 0.6 the result is 0,
        // where an average would leave 0.3 to hold the walk back.
        slide->frictionCombine = Engine::PhysicMaterialCombine::Minimum;
        box->SetSharedMaterial(slide);
    }
    auto* animator = root.AddComponent<Engine::Animator>();
    animator->SetController(MechAnimator());
    // Without this the legs would step on the spot: the clips' root velocity and turn speed are
    // what move the mech.
    animator->ApplyRootMotion = true;
    // Steps the animation with the physics, so the root motion and the box's collisions advance
    // together.
    animator->UpdateMode = Engine::AnimatorUpdateMode::AnimatePhysics;
    auto* walker = root.AddComponent<Game::Mech::MechAnimationController>();
    // The same layers as the ride's GroundMask in RegisterMechTemplates; keep the two lists alike,
    // or the walker and its ride will disagree on what ground is.
    walker->groundLayerMask = Engine::LayerMask::GetMask(
        {"Terrain", "SimpleStaticObject", "ComplexStaticObject", "Default"});
    mech->AnimationController = walker;
    mech->VehicleControllerPrefab = Engine::Template::Get(MechRideTemplate);
    mech->GunControllerPrefab = Engine::Template::Get(MechGunsTemplate);
}

// The single guns are registered ahead of the pair that fetches them by name, so their templates
// exist whenever its builder runs.
void RegisterMechTemplates() {
    Engine::Template::Register(LaserTemplate, [](SceneObject& root) {
        VehicleGun<Game::Weapons::RangedWeapon>(root, WeaponNameList::Lasergun);
    });
    Engine::Template::Register(MissilesTemplate, [](SceneObject& root) {
        auto* pod = VehicleGun<Game::Weapons::RangeWeaponProjectile>(root, WeaponNameList::RPG);
        // The rocket is registered elsewhere and must be there by the time this builder runs.
        pod->Projectile = Engine::Template::Get(HomingRocketTemplate);
    });
    Engine::Template::Register(MechGunsTemplate, [](SceneObject& root) {
        auto* guns = root.AddComponent<Game::Mech::MechGunController>();
        guns->RangedWeaponPrefab = Engine::Template::Get(LaserTemplate);
        guns->LauncherPrefab = Engine::Template::Get(MissilesTemplate);
        auto* sound = root.AddComponent<Engine::AudioSource>();
        sound->PlayOnAwake = false;
        sound->SpatialBlend = 1.0f;
        guns->audioSource = sound;
    });
    Engine::Template::Register(MechRideTemplate, [](SceneObject& root) {
        auto* ride = root.AddComponent<QuelmGames::Mech::MechBigfootController>();
        // The big walker's view: the on-foot camera's set for big bodies.
        ride->CameraModeType = Game::Character::Modes::Type::ThirdPersonBig;
        ride->ConfigName = "BigFoot";
        auto* engine = root.AddComponent<Engine::AudioSource>();
        engine->PlayOnAwake = false;
        // The source repeats its clip, as a running engine needs.
        engine->Loop = true;
        engine->SpatialBlend = 1.0f;
        ride->EngineAudioSource = engine;
        ride->GroundMask = Engine::LayerMask::GetMask(
            {"Terrain", "SimpleStaticObject", "ComplexStaticObject", "Default"});
        ride->FootStepsClip = Audio::SynthClip("Thud");
        ride->IdleClip = Audio::SynthClip("EngineLow");
        ride->StadUp = Audio::SynthClip("Transform");
        ride->SitDown = Audio::SynthClip("Clank");
        ride->toSideRotation = Audio::SynthClip("Whoosh");
        ride->toBackRotation = Audio::SynthClip("Whoosh");
    });
}

}  // namespace Content::Scenes
