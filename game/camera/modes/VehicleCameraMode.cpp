/*
 * Splits a chase camera's work between two clocks. The physics step smooths the target's position
 * into targetPos and settles how far back the camera may sit, in targetDistance and
 * currCollisionTargetDist. The frame step reads those values, derives yaw and pitch from the
 * camera's present direction, the player's input and the automatic turn, and then places the
 * camera. The rollbackDistance it computes feeds the next physics step. Init has to come first,
 * because it finds the config without which both steps return early.
 */
#include "game/camera/modes/VehicleCameraMode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/camera/utils/Interpolation.h"
#include "game/camera/utils/Math.h"
#include "game/camera/utils/RingPrimitive.h"
#include "game/controls/panels/Controls.h"

namespace Game::Character::Modes {

using Engine::Vector2;
using Engine::Vector3;
using Utils::Interpolation;
using Utils::Math;

namespace {
// Turns degrees into radians and flips the sign, so 20 degrees down in the config becomes about
// -0.349.
constexpr float PitchToRad = -0.017453292f;
// The smallest positive float: a step below it is zero or less.
constexpr float Tiny = std::numeric_limits<float>::denorm_min();

float YawBehind(const Engine::Transform& target) {
    const Vector3 f = target.Forward();
    return std::atan2(f.x, f.z);
}
}  // namespace

Config* VehicleCameraMode::FindConfig() {
    return GetComponent<CarConfig>();
}

float VehicleCameraMode::ReturnElevation() const {
    const Config* store = config.Get();
    return store ? store->GetFloat("DefaultYRotation") * PitchToRad : 0.0f;
}

void VehicleCameraMode::Init() {
    CameraMode::Init();
    const Engine::Transform* target = Target.Get();
    const Vector3 at = target ? target->Position() : cameraTarget;
    if (LerpFromLastPos) targetPos = at;
    if (Engine::Camera* camera = ViewCamera.Get()) camera->GetTransform().LookAt(cameraTarget);
    config = FindConfig();
    // FollowStep measures velocity from this point. A leftover 10 m away would read as 500 m/s
    // over a 0.02 s step.
    lastTargetPos = at;
    targetVelocity = Vector3(0.0f);
    if (dbgRing && !debugRing) {
        debugRing = Utils::RingPrimitive::Create(3.0f, 3.0f, 0.1f, 50,
                                                 Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        // Matches the mesh just created, so UpdateDebugRing rebuilds it only for a dead zone other
        // than 3 by 3.
        debugRingSize = Vector2(3.0f);
    }
    targetFilter.Reset(at);
    // Until its first sample the filter would read the origin.
    targetFilter.AddSample(at);
    velocityFilter.Reset(Vector3(0.0f));
    resetTimeout = 0.0f;
}

void VehicleCameraMode::OnActivate() {
    SetCameraConfigMode(DefaultConfiguration);
    targetVelocity = Vector3(0.0f);
    activateTimeout = 1.0f;
}

// CameraManager::SetMode calls this right after OnActivate; called alone, it restarts the hold
// behind the target and leaves the configuration as it is.
void VehicleCameraMode::Reset() {
    activateTimeout = 1.0f;
}

void VehicleCameraMode::CollisionStep(float distance) {
    const Engine::Camera* camera = ViewCamera.Get();
    Collision::CameraCollision* c = collision.Get();
    if (!c || !camera) {
        // With nothing to collide with, the camera takes the full distance at once, and 1 keeps
        // the look-at point entirely on the followed point.
        collisionTargetDist = currCollisionTargetDist = 1.0f;
        collisionDistance = targetDistance = distance;
        return;
    }
    c->ProcessCollision(targetPos + LookOffset(), GetTargetHeadPos(),
                        camera->GetTransform().Forward(), distance, collisionTargetDist,
                        collisionDistance);
    // The look-at share may not exceed the share of the distance that is left: 3 m out of 6 m caps
    // it at 0.5. The first test avoids dividing by zero.
    if (distance > 0.0f && collisionTargetDist > collisionDistance / distance)
        collisionTargetDist = collisionDistance / distance;
    // Moving out and moving in have separate speeds. k is the share of the gap closed per physics
    // step: at 0.5, going from 6 m to 4 m gives 5, then 4.5.
    const float k = collisionDistance >= targetDistance ? c->GetReturnSpeed() : c->GetClipSpeed();
    targetDistance = Interpolation::Lerp(targetDistance, collisionDistance, k);
    const float smoothing = collisionTargetDist >= currCollisionTargetDist
                                ? c->GetReturnTargetSpeed()
                                : c->GetTargetClipSpeed();
    currCollisionTargetDist = Math::SmoothDamp(currCollisionTargetDist, collisionTargetDist,
                                               collisionTargetVelocity, smoothing);
}

void VehicleCameraMode::FixedStepUpdate() {
    const Engine::Transform* target = Target.Get();
    const Config* store = config.Get();
    if (!target || !store || !ViewCamera) return;
    targetFilter.AddSample(target->Position());
    // Runs before FollowStep, so it tests from the targetPos of the previous step, with the
    // rollback left by the last PostUpdate.
    CollisionStep(store->GetFloat("Distance") + rollbackDistance);
    FollowStep(Engine::Time::FixedDeltaTime());
}

void VehicleCameraMode::FollowStep(float dt) {
    const Engine::Transform* target = Target.Get();
    const Config* store = config.Get();
    const Engine::Camera* camera = ViewCamera.Get();
    if (!target || !store || !camera) return;
    UpdateTargetDummy();
    // A zero step would divide by zero; the old velocity then stays and the filter gets no sample.
    if (dt > 0.0f) {
        targetVelocity = (target->Position() - lastTargetPos) / dt;
        velocityFilter.AddSample(targetVelocity);
    }
    const Vector2 dz = store->GetVector2("DeadZone");
    UpdateDebugRing(dz);
    // Without a dead zone the spring chases the raw target position; otherwise the filtered one is
    // tested against the zone.
    if (dz == Vector2(0.0f)) {
        targetPos = lastTargetPos = Math::SmoothDamp(lastTargetPos, target->Position(),
                                                     springVelocity, store->GetFloat("Spring"));
        return;
    }
    Vector3 goal;
    // Inside the zone the followed point rests where it is. The goal is used only when the call
    // returns true.
    if (!Math::PastDeadZone(targetPos, targetFilter.GetValue(), dz, camera->GetTransform(), goal))
        return;
    targetPos = Math::SmoothDamp(targetPos, goal, springVelocity, store->GetFloat("Spring"));
}

void VehicleCameraMode::PostUpdate() {
    Engine::Camera* camera = ViewCamera.Get();
    const Config* store = config.Get();
    if (!camera || !store) return;
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform& view = camera->GetTransform();
    const Engine::Transform* target = Target.Get();

    // Replaces whatever hold is running, even a longer one. This frame's dt is taken off below, so
    // a frame of 0.1 s or more leaves no hold.
    if (InputFlag(Input::InputType::Reset)) activateTimeout = 0.1f;
    camera->FieldOfView = store->GetFloat("FOV");

    const Vector2 v(Controls::GetAxis("Horizontal_R"), Controls::GetAxis("Vertical_R"));
    rotationInput = v.x * v.x + v.y * v.y > Tiny;
    rotationInputTimeout += dt;
    if (rotationInput) {
        rotationInputTimeout = 0.0f;
        // A swipe also takes the automatic turn back to its slowest rate, so the next one builds
        // up afresh.
        autoRotSpeed = store->GetFloat("AutoTurnMinSpeed");
    }
    // The angles come from the camera as it stands, not from last frame's rotX and rotY, so a turn
    // made by a running blend is carried on.
    Math::ToSpherical(view.Forward(), rotX, rotY);
    rotY += store->GetFloat("RotationSpeedY") * v.y;
    rotX += store->GetFloat("RotationSpeedX") * v.x;
    // Pitch is downward degrees in the parameters; rotY looks down when negative.
    const float pitchMax = store->GetFloat("RotationYMax") * PitchToRad;
    const float pitchMin = store->GetFloat("RotationYMin") * PitchToRad;
    // The sign flip reverses the limits: a maximum of 60 gives -1.047 and a minimum of -10 gives
    // 0.175. std::clamp needs the lower bound first, hence the min and max.
    rotY = std::clamp(rotY, std::min(pitchMax, pitchMin), std::max(pitchMax, pitchMin));

    // A share of 1 looks at the followed point plus its offset; 0.5 looks halfway between that and
    // the head.
    cameraTarget = Interpolation::Lerp(targetPos + LookOffset(), GetTargetHeadPos(),
                                       1.0f - currCollisionTargetDist);

    activateTimeout -= dt;
    // Placed after the swipe and the clamp, so the hold overrides both, and the default elevation
    // is not bound by the pitch limits.
    if (activateTimeout > 0.0f && target) {
        rotY = ReturnElevation();
        rotX = YawBehind(*target);
    }
    if (store->GetBool("AutoReset")) AutoTurn(dt);
    Vector3 forward;
    Math::ToCartesian(rotX, rotY, forward);
    // The clamp limits the extra distance to one more Distance. With Distance 6 and SpeedRollback
    // 0.02, 20 m/s adds 2.4 m, and from 50 m/s on it adds 6 m.
    rollbackDistance = store->GetFloat("Distance") *
                       Engine::Mathf::Clamp01(store->GetFloat("SpeedRollback") *
                                              Engine::Vec3::Magnitude(velocityFilter.GetValue()));
    SetCameraForward(forward);
    view.SetPosition(cameraTarget - forward * targetDistance);
    EndDirectionStep();
}

// Changes rotX and rotY in place, so it must run before PostUpdate turns them into a direction. It
// reads the config unchecked and relies on PostUpdate having tested it.
void VehicleCameraMode::AutoTurn(float dt) {
    const Config* store = config.Get();
    resetTimeout -= dt;
    // Rearmed until 0.1 s after the last swipe, so a timeout of 1.5 s starts the turn after about
    // 1.6 s.
    if (rotationInputTimeout < 0.1f) resetTimeout = store->GetFloat("AutoResetTimeout");
    if (resetTimeout > 0.0f) {
        autoCameraVelocityTurn = false;
        return;
    }
    resetTimeout = 0.0f;
    const float minSpeed = store->GetFloat("AutoTurnMinSpeed");
    const float when = store->GetFloat("WhenRotateSpeed");
    const float k = Engine::Vec3::Magnitude(targetVelocity) * 3.6f;
    // Below the speed threshold the yaw goal is the present yaw, so only the elevation returns.
    float goalYaw = rotX;
    // Two thresholds stop the turn from flickering on and off: with WhenRotateSpeed 20 it starts
    // above 20 km/h and holds on while above 2.
    if (k > when || (autoCameraVelocityTurn && k > when * 0.1f)) {
        goalYaw = std::atan2(targetVelocity.x, targetVelocity.z);
        autoCameraVelocityTurn = true;
        if (k < when * 0.1f) autoCameraVelocityTurn = false;
    } else {
        autoCameraVelocityTurn = false;
        autoRotSpeed = minSpeed;
    }
    Vector3 goal, current;
    Math::ToCartesian(goalYaw, ReturnElevation(), goal);
    Math::ToCartesian(rotX, rotY, current);
    // Angles from the directions themselves: the rotations' own angle reads a turn of a tenth of
    // a degree, a frame at the slowest rate, as none.
    const float a = Engine::Vec3::Angle(current, goal);
    // The acceleration is a factor per frame: from 10 degrees per second, 1.1 allows 11, then
    // 12.1, up to the maximum.
    const float cap = std::min(autoRotSpeed * store->GetFloat("AutoTurnAcceleration"),
                               store->GetFloat("AutoTurnMaxSpeed"));
    autoRotSpeed = std::min(std::max(a, autoRotSpeed), cap);
    // Never steps past the goal: 90 degrees per second over 1/60 s is 1.5 degrees, but only 0.4 if
    // 0.4 remain.
    const float step = std::min(autoRotSpeed * dt, a);
    if (step < Tiny) {
        autoRotSpeed = minSpeed;
        return;
    }
    Vector3 axis = Engine::Vec3::Cross(current, goal);
    // Opposite directions have no usable cross product, so the turn goes round the vertical.
    if (Engine::Vec3::SqrMagnitude(axis) < 1e-12f) axis = Engine::Vec3::Up;
    const Engine::Quaternion turn = Engine::Quat::AngleAxis(step, Engine::Vec3::Normalize(axis));
    Math::ToSpherical(turn * current, rotX, rotY);
}

// Init alone creates the ring, so setting dbgRing later shows nothing until the next Init.
void VehicleCameraMode::UpdateDebugRing(const Vector2& deadZone) {
    Engine::SceneObject* ring = debugRing.Get();
    if (!dbgRing || !ring) return;
    if (deadZone != debugRingSize) {
        // Made anew only when the dead zone changes: a development aid.
        if (auto* filter = ring->GetComponent<Engine::MeshFilter>())
            filter->SetSharedMesh(Utils::RingPrimitive::Generate(deadZone.x, deadZone.y, 0.1f, 50));
        debugRingSize = deadZone;
    }
    ring->GetTransform().SetPosition(targetPos + Engine::Vec3::Up * 2.0f);
}

}  // namespace Game::Character::Modes
