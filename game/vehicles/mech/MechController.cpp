/*
 * Runs a mech ride from standing up to sitting down, with variants for the big mech and the
 * spider. Each fixed step first checks for deep water, then updates the looping sound, then reads
 * the controls and passes them to the animation controller. The variants call the base step and
 * add to it: the big mech puts turn sounds ahead of the footsteps, and the spider works out a
 * target rotation that its frame update eases towards. Init has to run first, because the steps do
 * nothing until the ride is initialized.
 */
#include "game/vehicles/mech/MechController.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/panels/Controls.h"
#include "game/controls/panels/MechControlPanel.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/core/util/GameException.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/mech/MechAnimationController.h"

namespace QuelmGames::Mech {

namespace Vec3 = Engine::Vec3;
namespace Quat = Engine::Quat;
using Engine::Vector3;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;
using Game::Mech::DrivableMech;
using Game::Mech::MechAnimationController;

namespace {

// One-off sounds go through the sound manager rather than the engine source, so stopping the
// engine in DeInit does not cut off the sitting sound.
void PlayAtController(const Engine::Component& controller, const Engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* sounds = Game::GlobalComponent::PointSoundManager::Instance())
        sounds->PlayCustomClipAtPoint(controller.GetTransform().Position(), clip);
}

// The engine source loops the clip, starting after the delay when it is silent.
void Loop(Engine::AudioSource& source, const Engine::AudioClipPtr& clip, float pitch, float delay) {
    source.SetClip(clip);
    source.Pitch = pitch;
    // Clip and pitch are set at each call, but the start is scheduled only while the source is
    // silent, so repeated calls do not keep restarting the loop.
    if (!source.IsPlaying() && clip) source.PlayScheduled(Engine::AudioSettings::DspTime() + delay);
}

// The upright rotation that keeps the body's heading.
Engine::Quaternion Upright(const Engine::Transform& t) {
    const Vector3 f = t.Forward();
    const Vector3 flat{f.x, 0.0f, f.z};
    return Vec3::Magnitude(flat) > 1e-4f ? Quat::LookRotation(Vec3::Normalize(flat))
                                         : Quat::Identity;
}

}  // namespace

// Maps a value linearly from the old range to the new one: 5 in 0..10 becomes 0.5 in 0..1. The
// result is not clamped, and minOld and maxOld must differ.
float MechController::NormalizeValue(float value, float minNew, float maxNew, float minOld,
                                     float maxOld) {
    return (maxNew - minNew) * (value - minOld) / (maxOld - minOld) + minNew;
}

void MechController::Init(Game::Vehicle::DrivableVehicle& vehicle) {
    VehicleController::Init(vehicle);
    // Any other kind of vehicle leaves this reference null, and the later steps test for that.
    drivableMech = dynamic_cast<DrivableMech*>(&vehicle);
    inputManager = InputManager::Instance();
    // Cleared because the first fixed step plays its sounds before it reads the controls, and
    // would otherwise use the stick of an earlier ride.
    inputs = {};
    timerForSpecialSound = 0.0f;
    animationController = GetComponentInParent<MechAnimationController>();
    if (MechAnimationController* walker = animationController.Get()) {
        walker->SetEnabled(true);
        walker->StandUp();
    }
    PlayAtController(*this, StadUp);
}

void MechController::DeInit(const std::function<void()>& callback) {
    if (Engine::Rigidbody* body = MainRigidbody.Get()) body->ResetInertiaTensor();
    inputs.move = Engine::Vector2(0.0f);
    inputs.fire = inputs.right90 = inputs.left90 = false;
    if (MechAnimationController* walker = animationController.Get()) {
        // The zeroed inputs have to reach the animator before it sits down, since its parameters
        // keep their last values and the walk would otherwise go on.
        walker->Move(inputs);
        walker->Down();
    }
    if (Engine::AudioSource* engine = EngineAudioSource.Get()) engine->Stop();
    PlayAtController(*this, SitDown);
    animationController.Reset();
    drivableMech.Reset();
    VehicleController::DeInit(callback);
}

void MechController::FixedUpdate() {
    if (!IsInitialized) return;
    if (const DrivableMech* mech = drivableMech.Get(); mech && mech->DeepInWater) {
        if (auto* interactions = Game::Character::PlayerInteractionsManager::Instance()) {
            interactions->GetOutFromVehicle(false);
            // Getting out can end the ride within this call, so the state is tested again before
            // the step goes on with references that DeInit has cleared.
            if (!IsInitialized) return;
        }
    }
    // Runs before the controls are read, so the sound follows the stick of the previous step.
    Footsteps();
    InputManager* hub = inputManager.Get();
    if (!hub) {
        hub = InputManager::Instance();
        inputManager = hub;
    }
    inputs.move = hub ? hub->GetInput<Engine::Vector2>(InputType::Move, Engine::Vector2(0.0f))
                      : Engine::Vector2(0.0f);
    inputs.fire = Controls::GetButton(LaserShootStateName);
    inputs.right90 = Controls::GetButton(TurnRightButton);
    inputs.left90 = Controls::GetButton(TurnLeftButton);
    if (MechAnimationController* walker = animationController.Get()) walker->Move(inputs);
}

void MechController::Footsteps() {
    if (timerForSpecialSound > 0.0f) {
        // While a turn sound is playing, the step only counts its time down. Returning here keeps
        // the footstep or idle clip from replacing it on the shared source.
        timerForSpecialSound -= Engine::Time::FixedDeltaTime();
        return;
    }
    Engine::AudioSource* engine = EngineAudioSource.Get();
    if (!engine) return;
    const Engine::Vector2 move = inputs.move;
    const float m = std::sqrt(move.x * move.x + move.y * move.y);
    float f = 1.0f;
    if (std::fabs(move.y) <= 0.45f && std::fabs(move.x) >= 0.75f)
        f = 1.2f;  // turning on the spot
    else if (m >= 1.25f)
        f = 0.7f;
    if (std::fabs(move.y) > 0.2f || std::fabs(move.x) > 0.2f) {
        // Stick strength and the factor set the pitch. Straight ahead at (0, 1) gives 0.4 + 1 *
        // 0.8 / 1.2, about 1.07; turning on the spot at (1, 0) uses factor 1.2 and gives 1.2. A
        // full diagonal has length 1.41, and its factor of 0.7 brings the pitch back to about
        // 1.06.
        const float p = minMovePitch + m * f * (maxMovePitch - minMovePitch) / 1.2f;
        Loop(*engine, FootStepsClip, p, p);
        return;
    }
    const MechAnimationController* walker = animationController.Get();
    // The idle hum needs an enabled walker, so a mech without an active animation controller
    // starts no hum.
    if (walker && walker->IsActiveAndEnabled()) Loop(*engine, IdleClip, IdlePitch, IdlePitch);
}

// ---------------------------------------------------------------------------------------------
// The big mech

void MechBigfootController::Init(Game::Vehicle::DrivableVehicle& vehicle) {
    MechController::Init(vehicle);
    try {
        MechControlPanel::Instance().EnableToSideRotationButtons();
    } catch (const Game::GameException&) {
        // No phone panel in this scene: the keys turn it all the same.
    }
}

void MechBigfootController::Footsteps() {
    Engine::AudioSource* engine = EngineAudioSource.Get();
    const auto special = [&](const Engine::AudioClipPtr& clip) {
        if (!engine || !clip) return;
        engine->SetClip(clip);
        engine->Pitch = 1.0f;
        engine->Play();
        // The clip's length becomes the lock time. It also makes the back-turn test below fail
        // when a side turn has just started, so the side sound wins.
        timerForSpecialSound = clip->Length();
    };
    if ((inputs.right90 || inputs.left90) && timerForSpecialSound <= 0.0f) special(toSideRotation);
    if (inputs.move.y <= turnBackInputValue && timerForSpecialSound <= 0.0f)
        special(toBackRotation);
    // Called last so that a turn sound started above is already holding the timer, and the base
    // method leaves its clip alone.
    MechController::Footsteps();
}

// ---------------------------------------------------------------------------------------------
// The spider

void MechSpiderController::Init(Game::Vehicle::DrivableVehicle& vehicle) {
    MechController::Init(vehicle);
    const Engine::Camera* camera = Engine::Camera::Main();
    cameraTransform = camera ? &camera->GetTransform() : nullptr;
    // Starting from the vehicle's own rotation keeps a frame update that comes before the first
    // fixed step from swinging the spider towards the default rotation.
    targetRotation = vehicle.GetTransform().Rotation();
}

void MechSpiderController::FixedUpdate() {
    MechController::FixedUpdate();
    const DrivableMech* mech = drivableMech.Get();
    // The base step may have put the rider out, so the ride is checked again here.
    if (!IsInitialized || !mech) return;
    const Engine::Transform& t = mech->GetTransform();
    Engine::RaycastHit hit;
    // The ray follows the body's own down direction, so the spider can keep hold of a slope. A hit
    // tilts the body's up onto the surface normal with the smallest turn; with no ground within
    // RayDistance it rights itself and keeps its heading.
    if (Engine::Physics::Raycast(t.Position(), -t.Up(), hit, RayDistance, GroundMask.value))
        targetRotation = Quat::FromToRotation(t.Up(), hit.normal) * t.Rotation();
    else
        targetRotation = Upright(t);
}

void MechSpiderController::Update() {
    DrivableMech* mech = drivableMech.Get();
    if (!IsInitialized || !mech) return;
    Engine::Transform& t = mech->GetTransform();
    // Covers a share of the remaining angle in each frame: at 0.02 seconds the factor is 0.1, a
    // tenth of the way.
    t.SetRotation(Quat::Slerp(t.Rotation(), targetRotation, 5.0f * Engine::Time::DeltaTime()));
    Engine::Transform* part = mech->rotatedPart.Get();
    const Engine::Transform* view = cameraTransform.Get();
    if (!part || !view) return;
    const Vector3 look = view->Position() + view->Forward() * CameraOffset - part->Position();
    if (Vec3::Magnitude(look) > 1e-4f) part->SetRotation(Quat::LookRotation(Vec3::Normalize(look)));
}

}  // namespace QuelmGames::Mech
