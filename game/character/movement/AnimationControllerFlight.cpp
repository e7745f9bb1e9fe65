// Gliding and super-flight: the glide a fast fall with room below becomes, and the flight of the
// super-flight power, steered by the camera, with its sprint, its sliding along walls, its fly
// buttons and the knock-down immunity it may hold while it lasts.
#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "game/character/stats/StatsList.h"
#include "game/character/stats/StatsManager.h"

namespace Game::Character::CharacterController {

namespace {
using Engine::Quaternion;
using Engine::Vector3;
namespace Vec3 = Engine::Vec3;
namespace Quat = Engine::Quat;
namespace Mathf = Engine::Mathf;
using ModeType = Game::Character::Modes::Type;

// [Units: metres] the capsule's radius upright and lying in a sprint flight.
constexpr float VerticalRadius = 0.3f;
// A sprint flight uses the wider radius, and SuperFlyMovement and StopSuperFlying go back to the
// upright one.
constexpr float HorizontalRadius = 0.7f;
// Of the stick, below which the flight is not steered.
constexpr float StickDeadZone = 0.1f;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Gliding

void AnimationController::SetFlyCamera(bool fastTranslation) {
    // Used by both the glide and the rope flight. The callers set flyCameraEnabled themselves, and
    // SwitchFlyCameraBack later reads it.
    CameraManager* rig = CameraManager::Instance();
    if (!rig) return;
    // A rig without a fly view keeps its current one.
    try {
        rig->SetMode(ModeType::Fly, fastTranslation);
    } catch (const std::out_of_range&) {
    }
}

bool AnimationController::EnoughHeightForGlide() const {
    // A glide that has begun isn't measured again, so coming near the ground doesn't make this
    // answer no. Otherwise the ray starts 0.1 above the position, so that it doesn't begin inside
    // the ground.
    if (_gliding) return true;
    // Triggers below do not hold the body up.
    return !Engine::Physics::Raycast(GetTransform().Position() + Vec3::Up * 0.1f, Vec3::Down,
                                     MinHeightForGlide, advancedSettings.GroundLayerMask.value,
                                     Engine::QueryTriggerInteraction::Ignore);
}

// May be called again while the glide lasts: the camera changes only on the first call, but the
// horizontal velocity is worked out anew each time. The vertical part of velocity is left alone.
void AnimationController::SetGliding(bool on) {
    CameraManager* rig = CameraManager::Instance();
    if (on) {
        if (!_gliding) {
            SetFlyCamera(false);
            flyCameraEnabled = _gliding = true;
        }
        Vector3 forward = GetTransform().Forward();
        forward.y = 0.0f;
        // Looking straight up or down leaves no horizontal direction, and then only the stick's
        // share moves the glide.
        forward = Vec3::SqrMagnitude(forward) > 1e-8f ? Vec3::Normalize(forward) : Vec3::Zero;
        const Vector3 glide =
            forward * superheroAirSpeed +
            Vector3(input.camMove.x, 0.0f, input.camMove.z) * superheroFastAirSpeed;
        velocity.x = glide.x;
        velocity.z = glide.z;
    } else if (_gliding) {
        // Switching off does nothing unless a glide is on, so it can't take away the fly camera of
        // a rope flight.
        if (rig) rig->SetMode(rig->ActivateModeOnStart.Get(), false);
        flyCameraEnabled = _gliding = false;
    }
}

// Ends a fly view that outlived its flight, once the character stands on the ground or clings to a
// wall. A running glide keeps its view until SetGliding ends it.
void AnimationController::SwitchFlyCameraBack() {
    if (!flyCameraEnabled || _gliding) return;
    if (!AnimOnGround && animState != AnimState::WallClimb) return;
    flyCameraEnabled = false;
    CameraManager* rig = CameraManager::Instance();
    if (!rig) return;
    Game::Character::Modes::CameraMode* mode = rig->SetMode(rig->ActivateModeOnStart.Get(), false);
    // SetHasWall sets this configuration only when its flag changes, so after a mode switch on the
    // wall it has to be applied again here.
    if (mode && animState == AnimState::WallClimb) mode->SetCameraConfigMode("WallClimb");
}

// ---------------------------------------------------------------------------------------------
// Super-flight

bool AnimationController::CanStartSuperFly() const {
    return animState != AnimState::WallClimb && !ropeIsActive;
}

// Compares what the player reports with IsSuperFlying and acts only on a difference, so start and
// stop each run once per flight. A glide is ended first, which also gives its camera back.
void AnimationController::ManageSuperFlying() {
    const Player* p = player.Get();
    if (!p || !UseSuperFly) return;
    if (p->IsFlying()) {
        if (_gliding) SetGliding(false);
        if (!IsSuperFlying) StartSuperFlying();
    } else if (IsSuperFlying) {
        StopSuperFlying();
    }
}

void AnimationController::StartSuperFlying() {
    if (Player* p = player.Get()) {
        p->MoveToCar = false;
        // The flag records that this flight took the immunity. It is taken at most once, and
        // ReleaseFlightHolds gives back only what was taken, even if the setting has changed
        // meanwhile.
        if (RDCollInvulOnFly && !collHoldTaken) {
            p->SetRDCollInvul(true);
            collHoldTaken = true;
        }
        if (RDExpInvulOnFly && !expHoldTaken) {
            p->SetRDExpInvul(true);
            expHoldTaken = true;
        }
    }
    if (Engine::Rigidbody* body = rbody.Get()) body->SetDrag(1.0f);
    FlyInputsCDstart = SwitchButtonsState(FlyInputs, FlyInputsCDstart, FlyInputsCD);
    // The state is set before the event goes out, so a listener that asks already finds the flight
    // on. StopSuperFlying keeps the same order.
    IsSuperFlying = true;
    StartSuperFlyEvent.Invoke();
}

void AnimationController::ReleaseFlightHolds() {
    Player* p = player.Get();
    if (collHoldTaken && p) p->SetRDCollInvul(false);
    if (expHoldTaken && p) p->SetRDExpInvul(false);
    // The flags are cleared even when the player is gone, so the next flight starts with nothing
    // held.
    collHoldTaken = expHoldTaken = false;
}

void AnimationController::StopSuperFlying() {
    ResetDrag();
    ResetCollisionNormal();
    // Makes the first step of the next flight count as near a wall, which holds a sprint's
    // rotation for that one step.
    resetNearWalls = true;
    ReleaseFlightHolds();
    FlyInputsCDstart = SwitchButtonsState(FlyInputs, FlyInputsCDstart, FlyInputsCD);
    IsSuperFlying = false;
    StopSuperFlyEvent.Invoke();
    Engine::Transform& t = GetTransform();
    // A sprint flight may leave the body pitched, so it is set level again with its heading kept.
    // If it points straight up or down there is no heading to keep, and the rotation stays.
    Vector3 forward = t.Forward();
    forward.y = 0.0f;
    if (Vec3::SqrMagnitude(forward) > 1e-8f)
        PlaceBody(Quat::LookRotation(Vec3::Normalize(forward)));
    SetCapsuleToVertical();
}

// Switching off in mid-flight gives the immunity back at once, if it was taken. Switching on in
// mid-flight only counts from the next StartSuperFlying. The explosion setting works alike.
void AnimationController::SetCollisionInvulStatus(bool status) {
    RDCollInvulOnFly = status;
    if (status || !IsSuperFlying || !collHoldTaken) return;
    if (Player* p = player.Get()) p->SetRDCollInvul(false);
    collHoldTaken = false;
}

void AnimationController::SetExplosionInvulStatus(bool status) {
    RDExpInvulOnFly = status;
    if (status || !IsSuperFlying || !expHoldTaken) return;
    if (Player* p = player.Get()) p->SetRDExpInvul(false);
    expHoldTaken = false;
}

// Flips each button by itself, so a shown and a hidden one change places, and returns the new
// start of the cooldown. With a cooldown of 2 s begun at 10, a call at 11 changes nothing and
// returns 10, while one at 12 flips them and returns 12.
float AnimationController::SwitchButtonsState(
    std::array<Engine::Ref<Engine::SceneObject>, 2>& buttons, float CDstartTime, float CD) {
    const float now = Engine::Time::GetTime();
    if (now < CDstartTime + CD) return CDstartTime;
    for (Engine::Ref<Engine::SceneObject>& button : buttons)
        if (Engine::SceneObject* b = button.Get()) b->SetActive(!b->ActiveSelf());
    return now;
}

// The first button stands for the pair: if it is hidden once the cooldown is over, both are shown.
// A missing first button leaves the pair as it is.
void AnimationController::AutoResetButtonsState(
    std::array<Engine::Ref<Engine::SceneObject>, 2>& buttons, float CDstartTime, float CD) {
    const Engine::SceneObject* first = buttons[0].Get();
    if (!first || first->ActiveSelf() || Engine::Time::GetTime() < CDstartTime + CD) return;
    for (Engine::Ref<Engine::SceneObject>& button : buttons)
        if (Engine::SceneObject* b = button.Get()) b->SetActive(true);
}

// Called in each step of a flight without sprint, so the radius is written only when it differs.
void AnimationController::SetCapsuleToVertical() {
    if (Engine::CapsuleCollider* c = capsule.Get(); c && c->Radius() != VerticalRadius)
        c->SetRadius(VerticalRadius);
}

void AnimationController::SetCapsuleToHorizontal() {
    if (Engine::CapsuleCollider* c = capsule.Get(); c && c->Radius() != HorizontalRadius)
        c->SetRadius(HorizontalRadius);
}

void AnimationController::ResetDrag() {
    if (Engine::Rigidbody* body = rbody.Get()) body->SetDrag(defaultDrag);
}

void AnimationController::UpdatePlayerStats() {
    Player* p = player.Get();
    if (!p) return;
    const Game::Character::Stats::StatsManager& stats = p->stats;
    // A list without the stat leaves the authored speeds as they are.
    if (stats.upgradeValues.GetStatMas(StatsList::MeleeWeaponAttackSpeed))
        meleeWeaponAttackSpeedMultipler = stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    if (!stats.upgradeValues.GetStatMas(StatsList::SuperFlySpeedMult)) return;
    const float m = stats.GetPlayerStat(StatsList::SuperFlySpeedMult);
    // Speeds are worked out from the default values and not from the current ones, so repeated
    // calls don't pile up. A default of 20 and a factor of 1.5 give 30 forwards and 15 sideways or
    // backwards.
    SuperFlySpeed = SuperFlyDefaultSpeed * m;
    SuperFlyStrafeSpeed = SuperFlyBackwardsSpeed = SuperFlyDefaultSpeed * m * 0.5f;
    SuperFlySprintSpeed = SuperFlyDefaultSprintSpeed * m;
}

// Works in this order: the wanted pitch and heading, the limits near ground, water and walls, then
// the rotation, then the velocity. The limits must come before the rotation and velocity that use
// them.
void AnimationController::SuperFlyMovement(const Vector3& lookDelta) {
    Engine::Rigidbody& body = *rbody.Get();
    Engine::Transform& t = GetTransform();
    const float dt = Engine::Time::DeltaTime();
    body.SetUseGravity(false);
    // A stored collision normal means that the body touches one of the object layers.
    // OnCollisionEnter sets it and OnCollisionExit clears it.
    flyNearWalls = collisionNormal != Vec3::Zero;
    if (resetNearWalls) {
        flyNearWalls = true;
        resetNearWalls = false;
    }

    const Engine::Transform* camera = cameraTransform.Get();
    Vector3 c = camera ? camera->Forward() : t.Forward();
    Quaternion pitchTurn = Quat::Identity, yawTurn = Quat::Identity;
    const bool stick = std::fabs(input.inputMove.y) >= StickDeadZone ||
                       std::fabs(input.inputMove.x) >= StickDeadZone;
    if (input.sprint) {
        // The angle of the look change above the forward axis: y = 1 with z = 1 gives 45 degrees.
        // With smoothing and a step of 0.02 s only a fifth of it, 9 degrees, is turned now. The
        // minus sign makes looking up raise the nose.
        float angle = std::atan2(lookDelta.y, lookDelta.z) * Mathf::Rad2Deg;
        if (input.smoothAimRotation) angle *= 10.0f * dt;
        // A sprint steers only the pitch here, while the slower flight steers only the heading,
        // and that only with the stick in use or while aiming.
        pitchTurn = Quat::AngleAxis(-angle, Vec3::Right);
    } else if (stick || isAiming) {
        float angle = std::atan2(lookDelta.x, lookDelta.z) * Mathf::Rad2Deg;
        if (input.smoothAimRotation) angle *= 10.0f * dt;
        yawTurn = Quat::AngleAxis(angle, Vec3::Up);
    }
    const Vector3 e = Quat::EulerAngles(t.Rotation() * yawTurn * pitchTurn);
    // Euler angles run from 0 to 360, so a nose raised by 10 degrees reads 350. DeltaAngle turns
    // this into -10, which the limit below can compare.
    float pitch = Mathf::DeltaAngle(0.0f, e.x);
    const float heading = e.y;

    const Game::Character::SurfaceSensor* sensor = SurfaceSensor.Get();
    const bool inWater = sensor && sensor->InWater();
    const bool nearSurface = AnimOnGround || inWater || (sensor && sensor->AboveWater());
    if (nearSurface) {
        // Nose down by at most the limit, and never aimed below the horizon.
        pitch = std::min(pitch, MaxAngleNearTheGround);
        // Only the downward part is dropped and the length isn't restored, so the speed built on c
        // is lower the steeper the camera looks down.
        if (c.y < 0.0f && input.inputMove.y > 0.0f) c.y = 0.0f;
    }
    if (inWater) {
        Vector3 at = t.Position();
        // Moves a share of the gap to the surface per step, 4 percent at 0.02 s, so the body
        // floats up or sinks smoothly instead of jumping there.
        at.y = Mathf::Lerp(at.y, sensor->CurrWaterSurfaceHeight(), 2.0f * dt);
        PlaceBody(at);
    }

    Quaternion goal = Quat::Euler(pitch, heading, 0.0f);
    if (flyNearWalls) {
        turnAnimMult = -1;
        // Pressing into the wall slides along it.
        if (Vec3::Dot(c, collisionNormal) < 0.0f && input.inputMove.y > 0.0f) {
            const Vector3 along = Vec3::ProjectOnPlane(c, collisionNormal);
            // A camera looking straight into the wall leaves nothing to slide along, and then the
            // direction is kept.
            if (Vec3::SqrMagnitude(along) > 1e-8f) c = Vec3::Normalize(along);
        }
        // Turning against a touched wall is suppressed for the sprint. The slower flight doesn't
        // use goal and still turns towards its heading.
        goal = t.Rotation();
    } else {
        turnAnimMult = 1;
    }

    float speed = 0.0f, strafeSpeed = 0.0f;
    if (input.sprint) {
        t.SetRotation(goal);
        SetCapsuleToHorizontal();
        speed = SuperFlySprintSpeed;
    } else {
        // Without sprint the body stays upright: only the heading goes into the target, so any
        // pitch left over from a sprint fades out.
        t.SetRotation(
            Quat::Lerp(t.Rotation(), Quat::Euler(0.0f, heading, 0.0f), dt * FlyRotationLerpMult));
        SetCapsuleToVertical();
        speed = input.inputMove.y >= 0.0f ? SuperFlySpeed : SuperFlyBackwardsSpeed;
        strafeSpeed = SuperFlyStrafeSpeed;
    }
    body.SetRotation(t.Rotation());

    // Without the stick the drag slows the body down.
    if (!stick) return;
    if (input.sprint) {
        // A sprint goes where the nose points. Near ground or water it follows the levelled camera
        // direction instead, as the nose may still tilt down within its limit.
        body.SetVelocity((nearSurface ? c : t.Forward()) * forwardAmount * speed);
    } else {
        const Vector3 right = camera ? camera->Right() : t.Right();
        body.SetVelocity(c * forwardAmount * speed + right * strafeAmount * strafeSpeed);
    }
}

// ---------------------------------------------------------------------------------------------
// Contacts in flight

void AnimationController::OnCollisionEnter(const Engine::Collision& collision) {
    // A rope flight that hits a wall early takes the contact as its new target, because
    // RopeFlyFinish places the body by target.point and target.normal. A surface too flat to climb
    // cancels the flight instead.
    const int layer = collision.collider ? collision.collider->GetSceneObject().Layer() : -1;
    if (ropeState == RopeShootState::Flying && LayerInLayerMask(layer, WallsLayerMask) &&
        !collision.contacts.empty()) {
        target.point = collision.contacts[0].point;
        target.normal = collision.contacts[0].normal;
        if (IsClimbAngle(target.normal))
            RopeFlyFinish();
        else
            RopeFlyCancel();
    }
    if (!IsSuperFlying || (layer != SimpleObjectsLH && layer != ComplexObjectsLH)) return;
    Vector3 push = collision.impulse;
    // A touch too light to push still tells where the wall is.
    if (Vec3::SqrMagnitude(push) < 1e-10f)
        for (const Engine::ContactPoint& contact : collision.contacts) push += contact.normal;
    // Stored at unit length because SuperFlyMovement projects onto the plane it describes. If
    // neither impulse nor contacts give a direction, it stays zero and the flight is steered
    // freely.
    collisionNormal = Vec3::SqrMagnitude(push) > 1e-10f ? Vec3::Normalize(push) : Vec3::Zero;
}

void AnimationController::OnCollisionExit(const Engine::Collision& collision) {
    const int layer = collision.collider ? collision.collider->GetSceneObject().Layer() : -1;
    if (layer == SimpleObjectsLH || layer == ComplexObjectsLH) collisionNormal = Vec3::Zero;
}

}  // namespace Game::Character::CharacterController
