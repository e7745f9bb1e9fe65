/*
 * Flies the helicopter from the fixed step, using accelerations and a directly set tilt while
 * gravity is off. Init starts two delayed routines, one for control and one for the camera, and
 * the flight code stays idle until the first has run. The stick inputs build up forces and angles
 * that persist between steps and fade when released. The end of a ride depends on the last ground
 * test: a landed helicopter gets its gravity back at once, one in the air is left to a routine on
 * its own body, and the base class finishes after the cabin wait.
 */
#include "game/vehicles/HelicopterController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/controls/panels/Controls.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/HelicopterSpecific.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
using Engine::Vector3;

namespace {

// [Units: angular drag] of a helicopter left to itself.
constexpr float IdleAngularDrag = 0.05f;

// The empty helicopter, left in the air, rolls over onto its side and falls. It runs on the
// body, so that a new ride stops it.
Engine::Routine Evacuation(Engine::Ref<DrivableHelicopter> heli) {
    co_await Engine::WaitForSeconds(HelicopterController::JumpOutFromHelicopterAnimationLenght);
    // Resolved only after the wait, since the helicopter may have gone in the meantime.
    DrivableHelicopter* h = heli.Get();
    Engine::Rigidbody* body = h ? h->MainRigidbody() : nullptr;
    if (!body) co_return;
    body->SetUseGravity(true);
    body->SetAngularDrag(IdleAngularDrag);
    const Engine::Transform& t = body->GetTransform();
    // Velocity change and acceleration both ignore mass, so the push adds 2 m/s to the right
    // whatever the helicopter weighs.
    body->AddForce(t.Right() * HelicopterController::EvacuationForce,
                   Engine::ForceMode::VelocityChange);
    body->AddTorque(-t.Forward() * HelicopterController::EvacuationForce,
                    Engine::ForceMode::Acceleration);
}

}  // namespace

void HelicopterController::Init(DrivableVehicle& vehicle) {
    StopPending();
    VehicleController::Init(vehicle);
    // Cleared after the base Init, so control stays off until TakeControl sets it, whatever the
    // base left there.
    IsInitialized = false;
    currentHelicopter = dynamic_cast<DrivableHelicopter*>(&vehicle);
    cameraTransform.Reset();
    if (CameraManager* rig = CameraManager::Instance())
        if (Engine::Camera* camera = rig->ViewCamera.Get())
            cameraTransform = &camera->GetTransform();
    // A ride that starts where the last one ended in the air must not read that flight's flag.
    isGrounded = GroundCheck();
    OpenCabine(true);
    controlRoutine = StartRoutine(TakeControl());
}

Engine::Routine HelicopterController::TakeControl() {
    co_await Engine::WaitForSeconds(EnterInAnimationLength);
    // The routine is past its wait, so its handle is dropped and StopPending has nothing old to
    // stop.
    controlRoutine = {};
    if (!Vehicle) co_return;
    IsInitialized = true;
    if (Engine::Rigidbody* body = MainRigidbody.Get()) body->SetAngularDrag(RigidbodyAngularDrag);
}

void HelicopterController::SetCameraFollowTarget(DrivableVehicle& vehicle) {
    cameraRoutine = StartRoutine(FollowLater(&vehicle));
}

Engine::Routine HelicopterController::FollowLater(Engine::Ref<DrivableVehicle> vehicle) {
    co_await Engine::WaitForSeconds(EnterInAnimationLength);
    cameraRoutine = {};
    DrivableVehicle* v = vehicle.Get();
    // The camera follows only if this vehicle is still the one being ridden when the get-in ends.
    if (v && Vehicle.Get() == v) VehicleController::SetCameraFollowTarget(*v);
}

void HelicopterController::StopPending() {
    if (controlRoutine) StopRoutine(controlRoutine);
    if (cameraRoutine) StopRoutine(cameraRoutine);
    controlRoutine = {};
    cameraRoutine = {};
}

void HelicopterController::OpenCabine(bool getIn) {
    const auto* data = dynamic_cast<const HelicopterSpecific*>(VehicleSpecific.Get());
    const DrivableVehicle* vehicle = Vehicle.Get();
    if (!data || !vehicle || !vehicle->AnimateGetInOut) return;
    if (Engine::Animator* cabin = data->CabinAnimator.Get()) {
        cabin->SetBool(HelicopterSpecific::EnterAnimatorBool, getIn);
        cabin->SetTrigger(HelicopterSpecific::OpenCabineTrigger);
    }
}

bool HelicopterController::GroundCheck() const {
    const Engine::Rigidbody* body = MainRigidbody.Get();
    if (!body) return true;
    // The simulated pose: a body just placed has not moved its transform yet.
    const Vector3 up = body->Rotation() * Vec3::Up;
    // The ray follows the body's own down axis. Starting 0.2 m above the origin with a length of 1
    // m, it finds ground up to 0.8 m below the origin. Without a body the helicopter counts as
    // grounded.
    return Engine::Physics::Raycast(body->Position() + up * 0.2f, -up, GroundCheckRayDistance,
                                    GroundLayerMask.value);
}

void HelicopterController::LimitBlades() {
    // Caps the blades at the flying threshold and never raises them: with the defaults 20 becomes
    // 10, while 7 stays 7.
    if (DrivableHelicopter* heli = currentHelicopter.Get())
        heli->CurrentBladesRotateSpeed =
            std::min(heli->CurrentBladesRotateSpeed, AvaibleToFlyBladesRotateSpeed);
}

void HelicopterController::FixedUpdate() {
    DrivableHelicopter* heli = currentHelicopter.Get();
    if (!heli || !Vehicle) return;
    // Water is tested before the control flag because Drowning clears that flag and must still run
    // on each later step to keep the helicopter sinking.
    if (const Game::Character::WaterSensor* water = heli->WaterSensor.Get();
        water && water->InWater())
        Drowning();
    if (!IsInitialized) return;
    VehicleController::FixedUpdate();
    xAccelerationInput = Controls::GetAxis(VerticalAxe);
    zAccelerationInput = -Controls::GetAxis(HorizontalAxe);
    verticalMovementInput = Controls::GetAxis(ClimbAxe);
    const float dt = Engine::Time::FixedDeltaTime();
    // The blades gain one unit per second, so from rest they need 10 seconds to reach the default
    // flying threshold and 20 to reach top speed.
    heli->CurrentBladesRotateSpeed =
        std::clamp(heli->CurrentBladesRotateSpeed + dt, 0.0f, MaxBladesRotateSpeed);
    avaibleToFly = heli->CurrentBladesRotateSpeed >= AvaibleToFlyBladesRotateSpeed;
    isGrounded = GroundCheck();
    Engine::Rigidbody* body = MainRigidbody.Get();
    if (!body) return;
    // With gravity off, a climb force of zero neither lifts nor drops the helicopter; until the
    // blades are fast enough it keeps its weight.
    body->SetUseGravity(!avaibleToFly);
    if (!avaibleToFly) return;
    VerticalControl();
    if (!isGrounded) {
        TiltControl();
        YawControl();
    } else {
        // Clearing these on the ground makes the next take-off start level, with no sideways push
        // left over from the last flight.
        xForce = zForce = xTiltAngle = zTiltAngle = 0.0f;
    }
}

void HelicopterController::VerticalControl() {
    const float dt = Engine::Time::FixedDeltaTime();
    const float input = verticalMovementInput;
    // The fade below only approaches zero, so the sign of the force would not change by itself.
    // This small band lets an opposite input take over once the force is under 0.05.
    const bool nearZero = std::fabs(verticalForce) < 0.05f;
    if (input != 0.0f &&
        (Engine::Mathf::Sign(input) == Engine::Mathf::Sign(verticalForce) || nearZero)) {
        // At full input and the default values the force grows by 0.2 per step and reaches its
        // limit of 20 after 100 steps.
        verticalForce += VerticalMovementVelocity * input;
    } else {
        // Pushing against the climb brakes it harder than letting the stick go.
        const float rate = input != 0.0f ? dt * static_cast<float>(VerticalMovementBrakeForce) : dt;
        // With a step of 0.02 s and a force of 10, releasing the stick gives 9.8, while pushing
        // against it uses a rate of 0.12 and gives 8.8.
        verticalForce = Engine::Mathf::Lerp(verticalForce, 0.0f, rate);
    }
    verticalForce = std::clamp(verticalForce, -MaxVerticalVelocity, MaxVerticalVelocity);
    Engine::Rigidbody* body = MainRigidbody.Get();
    if (!body) return;
    // Placed after the clamp so that the ceiling overrides the stick: at a height of 200 m or more
    // the full downward force applies.
    if (body->Position().y >= MaximumHelicopterY) verticalForce = -MaxVerticalVelocity;
    // The force acts along the body's own up axis, so a tilted climb also moves sideways: at 30
    // degrees, 20 splits into about 17.3 up and 10 across.
    body->AddForce(body->Rotation() * Vec3::Up * verticalForce, Engine::ForceMode::Acceleration);
}

void HelicopterController::TiltControl() {
    const float dt = Engine::Time::FixedDeltaTime();
    xTiltAngle =
        std::clamp(xTiltAngle + TiltAngleSpeed * xAccelerationInput, -MaxTiltAngle, MaxTiltAngle);
    zTiltAngle =
        std::clamp(zTiltAngle + TiltAngleSpeed * zAccelerationInput, -MaxTiltAngle, MaxTiltAngle);
    zForce = std::clamp(zForce + SideMovementForce * xAccelerationInput, -MaximumSideForce,
                        MaximumSideForce);
    // The minus sign undoes the negated horizontal input. Stick fully right gives a roll input of
    // -1, which adds 0.5 to the push to the right per step, up to 25 after 50 steps.
    xForce = std::clamp(xForce - SideMovementForce * zAccelerationInput, -MaximumSideForce,
                        MaximumSideForce);
    if (xAccelerationInput == 0.0f) {
        xTiltAngle = Engine::Mathf::Lerp(xTiltAngle, 0.0f, dt);
        zForce = Engine::Mathf::Lerp(zForce, 0.0f, dt);
    }
    if (zAccelerationInput == 0.0f) {
        zTiltAngle = Engine::Mathf::Lerp(zTiltAngle, 0.0f, dt);
        xForce = Engine::Mathf::Lerp(xForce, 0.0f, dt);
    }
    Engine::Rigidbody* body = MainRigidbody.Get();
    if (!body) return;
    const float heading = Engine::Quat::EulerAngles(body->Rotation()).y;
    // Pitch and roll are overwritten with the stored angles in each step, while the heading is
    // read back from the body so that the turn made by the yaw torque is kept.
    body->SetRotation(Engine::Quat::Euler(xTiltAngle, heading, zTiltAngle));
    Vector3 push = body->Rotation() * Vector3{xForce, 0.0f, zForce};
    // Flattened so that the tilt can't turn the sideways push into climb or descent; height is
    // left to VerticalControl.
    push.y = 0.0f;
    body->AddForce(push, Engine::ForceMode::Acceleration);
}

void HelicopterController::YawControl() {
    const Engine::Transform* camera = cameraTransform.Get();
    Engine::Rigidbody* body = MainRigidbody.Get();
    if (!camera || !body) return;
    const Vector3 look = camera->Position() + camera->Forward() * 100.0f;
    const Vector3 p = Engine::Quat::Inverse(body->Rotation()) * (look - body->Position());
    const float length = Vec3::Magnitude(p);
    if (length <= 0.0f) return;
    // The local x over the distance is the sine of the angle to the target when it lies level with
    // the body: 90 degrees to the side gives the full 200000, 30 degrees gives 100000.
    body->AddRelativeTorque({0.0f, TorqueForce * p.x / length, 0.0f});
}

void HelicopterController::Drowning() {
    DisableEngine();
    IsInitialized = false;
    if (DrivableHelicopter* heli = currentHelicopter.Get()) {
        // Blades turning at 20 drop to 10 in the first step in water, then lose one unit per
        // second down to zero.
        LimitBlades();
        heli->CurrentBladesRotateSpeed =
            std::max(0.0f, heli->CurrentBladesRotateSpeed - Engine::Time::FixedDeltaTime());
    }
    // With no input, TiltControl eases the tilt and the side push out gradually instead of cutting
    // them off.
    xAccelerationInput = zAccelerationInput = 0.0f;
    TiltControl();
    // The helicopter sinks.
    verticalMovementInput = -1.0f;
    VerticalControl();
}

void HelicopterController::StopVehicle(bool inMoment) {
    (void)inMoment;
    IsInitialized = false;
    LimitBlades();
}

void HelicopterController::DeInit(const std::function<void()>& callback) {
    StopPending();
    if (Engine::Rigidbody* body = MainRigidbody.Get()) {
        if (isGrounded) {
            body->SetUseGravity(true);
            body->SetAngularDrag(IdleAngularDrag);
            LimitBlades();
        } else if (DrivableHelicopter* heli = currentHelicopter.Get()) {
            // The helicopter holds the routine, so the tip-over doesn't depend on this controller,
            // which lets go of the helicopter below.
            heli->ScheduleEvacuation(Evacuation(heli));
        }
    }
    IsInitialized = false;
    verticalForce = xForce = zForce = xTiltAngle = zTiltAngle = 0.0f;
    OpenCabine(false);
    const auto* data = dynamic_cast<const HelicopterSpecific*>(VehicleSpecific.Get());
    const float wait = data ? data->GetOutAnimationTime : 0.0f;
    // Must follow the blade limit and the evacuation, which both need the reference. From here
    // FixedUpdate returns early, so nothing steers during the cabin wait.
    currentHelicopter.Reset();
    if (wait <= 0.0f) {
        VehicleController::DeInit(callback);
        return;
    }
    deInitAction = callback;
    deInitPending = true;
    InvokeAfter(
        [this] {
            // The other DeInit clears the flag when it ends the ride early, which turns this
            // delayed call into a no-op.
            if (!deInitPending) return;
            deInitPending = false;
            const std::function<void()> action = std::move(deInitAction);
            // Emptied before the action runs, so an action stored by whatever the callback starts
            // is not wiped afterwards.
            deInitAction = nullptr;
            VehicleController::DeInit(action);
        },
        wait);
}

void HelicopterController::DeInit() {
    // Sent back with its helicopter before the cabin closed: the ride ends here, unannounced.
    StopPending();
    deInitPending = false;
    deInitAction = nullptr;
    currentHelicopter.Reset();
    VehicleController::DeInit();
}

}  // namespace Game::Vehicle
