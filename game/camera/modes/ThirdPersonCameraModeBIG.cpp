/*
 * Orbits a smoothed point that trails the target. FixedStepUpdate filters the target's position
 * and works out targetPos, the camera distance and the anchor fraction; PostUpdate turns these and
 * the input into the view. The yaw and elevation are read back from the camera when the rotate
 * input is present, so turns made by AutoResetStep and AutoAim carry into the next frame. Init has
 * to come before OnActivate, which chooses a set in the store Init finds.
 */
#include "game/camera/modes/ThirdPersonCameraModeBIG.h"

#include <cmath>
#include <limits>
#include <variant>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/camera/utils/Interpolation.h"
#include "game/camera/utils/Math.h"
#include "game/camera/utils/RingPrimitive.h"
#include "game/character/targeting/TargetManager.h"
#include "game/controls/input/InputManager.h"

namespace Game::Character::Modes {

using Engine::Vector2;
using Engine::Vector3;
using Input::InputType;
using Utils::Interpolation;
using Utils::Math;

namespace {
constexpr float RadToPitch = 57.29578f;
// Negative because pitch counts downward and elevation upward: a pitch of 30 is stored as -0.524,
// and Pitch() turns it back into 30.
constexpr float PitchToRad = -0.017453292f;
constexpr float Tiny = std::numeric_limits<float>::denorm_min();

// The unit vector, or zero for one of no length.
Vector2 Unit(const Vector2& v) {
    const float m = std::sqrt(v.x * v.x + v.y * v.y);
    return m > 1e-5f ? v / m : Vector2(0.0f);
}

const Vector2* Axis(Input::InputManager& hub, InputType type) {
    // A slot that is not valid, or that holds another type, gives null, and callers skip their
    // step.
    const Input::Input& slot = hub.GetInput(type);
    return slot.Valid ? std::get_if<Vector2>(&slot.Value) : nullptr;
}

// The yaw of the view behind the target.
float YawBehind(const Engine::Transform& target) {
    const Vector3 f = target.Forward();
    // The yaw is 0 along +z and a quarter turn along +x, the same measure as rotX.
    return std::atan2(f.x, f.z);
}
}  // namespace

float ThirdPersonCameraModeBIG::Pitch() const {
    return -rotY * RadToPitch;
}

void ThirdPersonCameraModeBIG::SetPitch(float degrees) {
    rotY = degrees * PitchToRad;
}

void ThirdPersonCameraModeBIG::Init() {
    CameraMode::Init();
    const Engine::Transform* target = Target.Get();
    const Vector3 at = target ? target->Position() : cameraTarget;
    // When the flag is off, targetPos keeps its old value and the spring brings it over to the new
    // target.
    if (LerpFromLastPos) targetPos = at;
    if (Engine::Camera* camera = ViewCamera.Get()) camera->GetTransform().LookAt(cameraTarget);
    config = GetComponent<ThirdPersonConfigBIG>();
    lastTargetPos = at;
    targetVelocity = 0.0f;
    if (dbgRing && !debugRing) {
        debugRing = Utils::RingPrimitive::Create(3.0f, 3.0f, 0.1f, 50,
                                                 Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        debugRingSize = Vector2(3.0f);
    }
    targetFilter.Reset(at);
    // The filter's value follows its first sample; until then it would read the origin, and a
    // frame without a physics step would put the view there.
    targetFilter.AddSample(at);
    resetTimeout = 0.0f;
}

void ThirdPersonCameraModeBIG::OnActivate() {
    SetCameraConfigMode(DefaultConfiguration);
    // PostUpdate counts this down and holds the view behind the target until it runs out.
    activateTimeout = 1.0f;
    targetVelocity = 0.0f;
}

void ThirdPersonCameraModeBIG::Reset() {
    activateTimeout = 1.0f;
}

void ThirdPersonCameraModeBIG::FixedStepUpdate() {
    const Engine::Transform* target = Target.Get();
    const Config* store = config.Get();
    const Engine::Camera* camera = ViewCamera.Get();
    // Without a target, store or camera, the distances and followed point keep their last values.
    if (!target || !store || !camera) return;
    targetFilter.AddSample(target->Position());

    const float distance = store->GetFloat("Distance");
    Collision::CameraCollision* c = collision.Get();
    if (c) {
        c->ProcessCollision(targetPos + LookOffset(), GetTargetHeadPos(),
                            camera->GetTransform().Forward(), distance, collisionTargetDist,
                            collisionDistance);
        // The anchor fraction may not exceed the open share of the distance: with 1 m open of 4 it
        // is at most 0.25. The first test also prevents a division by zero.
        if (distance > 0.0f && collisionTargetDist > collisionDistance / distance)
            collisionTargetDist = collisionDistance / distance;
        // The camera may pull in at one rate and move back out at another; the anchor fraction
        // below has its own pair.
        const float k =
            collisionDistance >= targetDistance ? c->GetReturnSpeed() : c->GetClipSpeed();
        targetDistance = Interpolation::Lerp(targetDistance, collisionDistance, k);
        const float smoothing = collisionTargetDist >= currCollisionTargetDist
                                    ? c->GetReturnTargetSpeed()
                                    : c->GetTargetClipSpeed();
        currCollisionTargetDist = Math::SmoothDamp(currCollisionTargetDist, collisionTargetDist,
                                                   collisionTargetVelocity, smoothing);
    } else {
        // Without a collision object the view is fully open: a fraction of 1 keeps the look point
        // off the head position.
        collisionTargetDist = currCollisionTargetDist = 1.0f;
        collisionDistance = targetDistance = distance;
    }

    const Vector2 dz = store->GetVector2("DeadZone");
    UpdateDebugRing(dz);
    Vector3 goal = targetFilter.GetValue();
    // Inside the dead zone the followed point rests. Past it, the call rewrites goal, which the
    // spring then approaches.
    if (dz != Vector2(0.0f) &&
        !Math::PastDeadZone(targetPos, goal, dz, camera->GetTransform(), goal))
        return;
    targetPos = Math::SmoothDamp(targetPos, goal, springVelocity, store->GetFloat("Spring"));
}

void ThirdPersonCameraModeBIG::GameUpdate() {
    CameraMode::GameUpdate();
    // With no spring and no dead zone the followed point takes the filter's value directly, before
    // PostUpdate measures its movement.
    if (const Config* store = config.Get())
        if (store->GetFloat("Spring") <= 0.0f && store->GetVector2("DeadZone") == Vector2(0.0f))
            targetPos = targetFilter.GetValue();
    UpdateTargetDummy();
}

void ThirdPersonCameraModeBIG::PostUpdate() {
    Input::InputManager* hub = InputManager.Get();
    Engine::Camera* camera = ViewCamera.Get();
    const Config* store = config.Get();
    // Here disableInput stops the whole placement, not just the reading of input.
    if (disableInput || !hub || !camera || !store) return;
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform& view = camera->GetTransform();
    const Engine::Transform* target = Target.Get();

    // Holding the input keeps renewing the 0.1 s, so the view stays behind the target until
    // shortly after release.
    if (InputFlag(InputType::Reset)) activateTimeout = 0.1f;
    camera->FieldOfView = store->GetFloat("FOV");

    if (const Vector2* v = Axis(*hub, InputType::Rotate)) {
        rotationInput = v->x * v->x + v->y * v->y > Tiny;
        rotationInputTimeout += dt;
        if (rotationInput) {
            rotationInputTimeout = 0.0f;
            hasRotated = true;
        }
        // AutoResetStep and AutoAim turn the view without touching rotX and rotY. Reading the
        // angles back keeps those turns; otherwise the next frame would undo them.
        Math::ToSpherical(view.Forward(), rotX, rotY);
        rotY += store->GetFloat("RotationSpeedY") * v->y;
        rotX += store->GetFloat("RotationSpeedX") * v->x;
        const float pitchMax = store->GetFloat("RotationYMax");
        const float pitchMin = store->GetFloat("RotationYMin");
        // The limits are in degrees downward, so they are checked through Pitch(): with a maximum
        // of 60, a pitch of 75 is set back to 60.
        if (Pitch() > pitchMax) SetPitch(pitchMax);
        if (Pitch() < pitchMin) SetPitch(pitchMin);
    }

    const Vector3 moved = targetPos - lastTargetPos;
    // Movement is capped at 5 m a frame, so a jump of the target can't produce an extreme speed.
    // 0.1 m in 0.02 s gives 5 m/s, and a frame of no duration gives 0.
    const float s =
        Engine::Mathf::Clamp(std::sqrt(moved.x * moved.x + moved.z * moved.z), 0.0f, 5.0f);
    targetVelocity = dt > Tiny ? s / dt : 0.0f;
    if (const Vector2* move = Axis(*hub, InputType::Move)) {
        const Vector2 m = Unit(*move);
        // For a unit input the sine equals its sideways part: 1 for right, 0 for straight ahead or
        // back. The timeout fades the swing in over the first second after a swipe. At 0.5 s, 5
        // m/s, "FollowCoef" 1 and a 0.02 s frame, moving right adds 0.01 radians.
        rotX += Engine::Mathf::Clamp01(rotationInputTimeout) * targetVelocity *
                store->GetFloat("FollowCoef") * std::sin(std::atan2(m.x, m.y)) * dt * 0.2f;
    }

    // At a fraction of 1 this is the normal look point; at 0.25 it lies three quarters of the way
    // to the head, keeping the view on the target when space is tight.
    cameraTarget = Interpolation::Lerp(targetPos + LookOffset(), GetTargetHeadPos(),
                                       1.0f - currCollisionTargetDist);

    // Pitch drifts back only while the target moves and the player isn't turning the view. A
    // second after the swipe, at 5 m/s with "AutoYRotation" 0.5 and a 0.02 s frame, it covers 0.05
    // of the gap: 30 toward 20 becomes 29.5.
    if (!rotationInput && targetVelocity > 0.1f)
        SetPitch(Interpolation::Lerp(
            Pitch(), store->GetFloat("DefaultYRotation"),
            Engine::Mathf::Clamp01(rotationInputTimeout) *
                Engine::Mathf::Clamp01(targetVelocity * store->GetFloat("AutoYRotation") * dt)));

    activateTimeout -= dt;
    // This comes after the swipe, swing and pitch return so that it overrides them all.
    if (activateTimeout > 0.0f && target) {
        SetPitch(store->GetFloat("DefaultYRotation"));
        rotX = YawBehind(*target);
    }
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    if (AutoReset) AutoResetStep(dir, dt);
    SetCameraForward(dir);
    // The view has to be turned first, since the position is measured back along its new forward.
    view.SetPosition(cameraTarget - view.Forward() * targetDistance);
    lastTargetPos = targetPos;

    // Runs after placement because it aims from the camera's final position; it turns the view
    // without moving it.
    AutoAim(dt);
}

void ThirdPersonCameraModeBIG::AutoResetStep(Vector3& dir, float dt) {
    resetTimeout -= dt;
    // The wait restarts while the last swipe is under 0.1 s old, so with AutoResetTimeout at 1 the
    // swing begins about 1.1 s after the swipe ends.
    if (rotationInputTimeout < 0.1f) resetTimeout = AutoResetTimeout;
    const Engine::Transform* target = Target.Get();
    const Config* store = config.Get();
    if (resetTimeout >= 0.0f || !hasRotated || !target || !store) return;
    const float yaw = YawBehind(*target);
    const float elevation = store->GetFloat("DefaultYRotation") * PitchToRad;
    // The difference is wrapped to the shorter way round: a yaw of 3.1 against -3.1 gives about
    // -0.083, not 6.2.
    const float yawOff = std::remainder(yaw - rotX, 2.0f * Engine::Mathf::PI);
    // Within 0.1 radians on both axes the view counts as back. This frame's step still happens,
    // then the swing rests until the next swipe.
    if (std::fabs(yawOff) < 0.1f && std::fabs(elevation - rotY) < 0.1f) hasRotated = false;
    Vector3 goal;
    Math::ToCartesian(yaw, elevation, goal);
    // Each frame turns by a share of the remaining angle, so the swing eases out: 0.02 s at speed
    // 1 gives a fifth.
    const Engine::Quaternion turn =
        Engine::Quat::Slerp(Engine::Quat::Identity, Engine::Quat::FromToRotation(dir, goal),
                            dt * AutoResetSpeed * 10.0f);
    dir = turn * dir;
}

void ThirdPersonCameraModeBIG::AutoAim(float dt) {
    const auto* targeting = CharacterController::TargetManager::Instance();
    Engine::Camera* camera = ViewCamera.Get();
    if (!targeting || !targeting->UseAutoAim || !camera) return;
    const Engine::Transform* aimTarget = targeting->AutoAimTarget.Get();
    if (aimTarget && !aimTarget->GetSceneObject().ActiveInHierarchy()) return;
    const bool aiming = InputFlag(InputType::Aim) && aimTarget;
    // After a full pull, nothing more happens until Aim is released or the target is gone; that
    // also clears the timer for the next pull.
    if (currentAutoAimPerformed) {
        if (aiming) return;
        currentAutoAimPerformed = false;
        currentAutoAimDuration = 0.0f;
    }
    if (!aiming) return;
    Engine::Transform& view = camera->GetTransform();
    const Vector3 toTarget =
        aimTarget->Position() + targeting->TargetLocalOffset() - view.Position();
    // toTarget keeps its length, so for the same angle a distant target draws the view round
    // faster than a near one.
    SetCameraForward(Engine::Vec3::Lerp(view.Forward(), toTarget, AutoAimSensitivity * dt));
    currentAutoAimDuration += dt;
    if (currentAutoAimDuration >= AutoAimDuration) currentAutoAimPerformed = true;
}

void ThirdPersonCameraModeBIG::UpdateDebugRing(const Vector2& deadZone) {
    Engine::SceneObject* ring = debugRing.Get();
    if (!dbgRing || !ring) return;
    if (deadZone != debugRingSize) {
        // Made anew only when the dead zone changes: a development aid.
        if (auto* filter = ring->GetComponent<Engine::MeshFilter>())
            filter->SetSharedMesh(Utils::RingPrimitive::Generate(deadZone.x, deadZone.y, 0.1f, 50));
        debugRingSize = deadZone;
    }
    const Engine::Camera* camera = ViewCamera.Get();
    // The forward is flattened so the ring turns with the camera's yaw but doesn't tilt with its
    // pitch.
    const Vector3 facing =
        camera ? Math::VectorXZ(camera->GetTransform().Forward()) : Engine::Vec3::Forward;
    ring->GetTransform().SetPositionAndRotation(
        targetPos + Engine::Vec3::Up * 2.0f,
        Engine::Quat::LookRotation(facing) * Engine::Quat::AngleAxis(180.0f, Engine::Vec3::Right));
}

}  // namespace Game::Character::Modes
