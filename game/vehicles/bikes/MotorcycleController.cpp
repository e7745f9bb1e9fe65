/*
 * Rides the motorbike on top of the car controller's gears, sounds and brake effects. Update reads
 * smoothed input and sets steering, torque and brakes; FixedUpdate applies the lean input as pitch
 * torque and LateUpdate banks the body into the turn, both using what Update stored. Init ties the
 * controller to the wheels, the handlebar and, after a delay, the rider's bones. DropFrom throws
 * the rider, and DeInit undoes the bindings and hands over to the base class.
 */
#include "game/vehicles/bikes/MotorcycleController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/controls/panels/Controls.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/bikes/MotorcicleHandsPositionController.h"
#include "game/vehicles/bikes/MotorcycleSpecific.h"
#include "game/vehicles/bikes/SimpleWheelController.h"
#include "game/vehicles/bikes/TwoWheelers.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
namespace Quat = Engine::Quat;
namespace Mathf = Engine::Mathf;
using Engine::Vector3;

void MotorcycleController::Init(DrivableVehicle& vehicle) {
    CarController::Init(vehicle);
    mainDrivableVehicle = &vehicle;
    // Null when the vehicle carries another kind of specifics; the bike then rides without lean,
    // handlebar or rider bones.
    motorcycleSpecific = dynamic_cast<MotorcycleSpecific*>(VehicleSpecific.Get());
    const MotorcycleSpecific* model = motorcycleSpecific.Get();
    leanAngle = model ? model->MaxLeanAngle : 0.0f;
    if (model) StartRoutine(BindRiderBones(model->GetOutAnimationTime));
    helm = model ? model->Helm.Get() : nullptr;
    // Scales wheel degrees to handlebar degrees: a HelmAngle of 30 over a SteerAngle of 40 gives
    // 0.75, so the wheel at 40 turns the handlebar by 30. A zero SteerAngle would divide by zero
    // and falls back to 1.
    helmAngleMultiplier = model && SteerAngle != 0.0f ? model->HelmAngle / SteerAngle : 1.0f;
    // The rest pose is the base for each frame's turn, and DeInit puts it back.
    if (const Engine::Transform* h = helm.Get())
        helmStartRotation = Quat::EulerAngles(h->LocalRotation());
    if (Engine::Rigidbody* body = MainRigidbody.Get()) {
        // Leaves the roll to LateUpdate, which sets the bank itself.
        body->SetConstraints(body->Constraints() | Engine::FreezeRotationZ);
        body->SetMass(BikeMass);
        body->SetMaxAngularVelocity(2.0f);
    }
    // The wheel controllers are components of these colliders, so the colliders have to be found
    // first.
    TwoWheelers::FindWheels(vehicle, FrontWheelCollider, RearWheelCollider);
    FrontWheelController =
        FrontWheelCollider ? FrontWheelCollider->GetComponent<SimpleWheelController>() : nullptr;
    RearWheelController =
        RearWheelCollider ? RearWheelCollider->GetComponent<SimpleWheelController>() : nullptr;
    if (SimpleWheelController* front = FrontWheelController.Get())
        front->WheelPoint = model ? model->FrontWheelPoint.Get() : nullptr;
    ResetWheels();
    if (Engine::AudioSource* brake = BrakeAudioSource.Get(); brake && model && model->BrakeSound) {
        brake->SetClip(model->BrakeSound);
        brake->Loop = true;
    }
    maxSpeed = vehicle.MaxSpeed * TwoWheelers::DriverStat(player.Get(), StatsList::DrivingMaxSpeed);
    IsInitialized = true;
}

Engine::Routine MotorcycleController::BindRiderBones(float delay) {
    co_await Engine::WaitForSeconds(delay);
    // Fetched after the wait on purpose: DeInit clears motorcycleSpecific, so a ride that ended
    // meanwhile binds nothing.
    const MotorcycleSpecific* model = motorcycleSpecific.Get();
    MotorcicleHandsPositionController* hands = model ? model->HandsController.Get() : nullptr;
    const Game::Character::CharacterController::Player* rider = player.Get();
    const Engine::Animator* animator = rider ? rider->GetComponent<Engine::Animator>() : nullptr;
    if (!hands || !animator) co_return;
    using Engine::HumanBodyBones;
    hands->SetArms(animator->GetBoneTransform(HumanBodyBones::LeftUpperArm),
                   animator->GetBoneTransform(HumanBodyBones::LeftLowerArm),
                   animator->GetBoneTransform(HumanBodyBones::RightUpperArm),
                   animator->GetBoneTransform(HumanBodyBones::RightLowerArm));
    hands->SetSpine(animator->GetBoneTransform(HumanBodyBones::Spine),
                    animator->GetBoneTransform(HumanBodyBones::Chest));
}

// Update calls this before it writes the frame's steering angle and torques.
void MotorcycleController::ResetWheels() {
    if (SimpleWheelController* front = FrontWheelController.Get()) front->ResetWheelCollider();
    if (SimpleWheelController* rear = RearWheelController.Get()) rear->ResetWheelCollider();
}

bool MotorcycleController::AnyWheelGrounded() const {
    const Engine::WheelCollider* front = FrontWheelCollider.Get();
    const Engine::WheelCollider* rear = RearWheelCollider.Get();
    return (front && front->IsGrounded()) || (rear && rear->IsGrounded());
}

float MotorcycleController::FrontSteerAngle() const {
    const Engine::WheelCollider* front = FrontWheelCollider.Get();
    return front ? front->SteerAngle() : 0.0f;
}

void MotorcycleController::Update() {
    if (!IsInitialized) return;
    Engine::Rigidbody* body = MainRigidbody.Get();
    DrivableVehicle* vehicle = mainDrivableVehicle.Get();
    const float dt = Engine::Time::DeltaTime();

    // 1. Inputs; a drowning bike reads none.
    const Game::Character::WaterSensor* water = vehicle ? vehicle->WaterSensor.Get() : nullptr;
    // The flag and the sensor must both report water. The rest of the frame is then skipped, gears
    // and engine pitch included.
    if (vehicle && vehicle->DeepInWater && water && water->InWater()) {
        MotorInput = 0.0f;
        if (Engine::AudioSource* engine = EngineAudioSource.Get()) engine->Stop();
        return;
    }
    // Steering gets slower with speed. With a SteerSpeedRate of 0.5 the factor is 1 at rest and
    // 0.5 at maxSpeed. The speed is still the previous frame's, as it is recalculated in step 3.
    const float slow = maxSpeed > 0.0f ? 1.0f - SteerSpeedRate * std::fabs(speed) / maxSpeed : 1.0f;
    leanInput = Controls::GetAxis(LeanAxe);
    MotorInput = Controls::GetAxis(VerticalAxe);
    const float steer = Controls::GetAxis(HorizontalAxe);
    const float rate = dt * 4.0f * slow;
    // At rest the input needs 0.25 s from 0 to 1, at 4 per second. Letting go returns it five
    // times as fast, in 0.05 s.
    steerInput = Mathf::MoveTowards(steerInput, steer, steer == 0.0f ? 5.0f * rate : rate);
    const float forward =
        body ? GetTransform().InverseTransformDirection(body->Velocity()).z : 0.0f;
    // The small margin above zero lets backward input at a standstill count as reversing instead
    // of braking.
    reversing = MotorInput < 0.0f && forward < 0.1f;

    // 2. The rider gets his breath back while he rides.
    if (Game::Character::CharacterController::Player* rider = player.Get())
        rider->stats.stamina.DoFixedUpdate();

    // 3. Drive.
    ResetWheels();
    speed = CalcSpeedKmh();
    Engine::WheelCollider* front = FrontWheelCollider.Get();
    Engine::WheelCollider* rear = RearWheelCollider.Get();
    // The same factor with the fresh speed also narrows the lock: a SteerAngle of 40 and a rate of
    // 0.5 leave 20 degrees at maxSpeed.
    const float lock = maxSpeed > 0.0f ? 1.0f - SteerSpeedRate * std::fabs(speed) / maxSpeed : 1.0f;
    const float angle = SteerAngle * steerInput * lock;
    if (front) front->SetSteerAngle(angle);
    // Built from the rest pose and not from the current one, so the turns do not add up over the
    // frames.
    if (Engine::Transform* h = helm.Get())
        h->SetLocalRotation(
            Quat::Euler(helmStartRotation + Vector3{0.0f, 0.0f, angle * helmAngleMultiplier}));
    const float vertical = Controls::GetAxis(VerticalAxe);
    if (rear) {
        if (speed > maxSpeed) {
            rear->SetMotorTorque(0.0f);
        } else if (!reversing) {
            // The clamp keeps the gear between a tenth and twice the engine torque, whatever
            // gearEffect holds.
            rear->SetMotorTorque(EngineTorque * std::clamp(MotorInput, 0.0f, 1.0f) *
                                 std::clamp(gearEffect, 0.1f, 2.0f));
            // A push on the body in addition to the wheel torque, so it needs a wheel on the
            // ground. An Acceleration of 5 with a driver stat of 1 gives 5000 at full input.
            if (body && vertical > 0.0f && AnyWheelGrounded() && vehicle)
                body->AddForce(body->GetTransform().Forward() * 1000.0f * vehicle->Acceleration *
                               TwoWheelers::DriverStat(player.Get(), StatsList::CarAcceleration) *
                               vertical);
        } else {
            // A quarter of the torque, negative because MotorInput is, and none from 10 km/h on.
            rear->SetMotorTorque(std::fabs(speed) < 10.0f ? EngineTorque * MotorInput * 0.25f
                                                          : 0.0f);
        }
    }

    // 4. Gears and engine pitch.
    ShiftGears(MotorInput);
    ProceedEnginePitchSound(MotorInput);

    // 5. Brakes.
    float frontBrake = 0.0f, rearBrake = 0.0f;
    isBraking = false;
    // For a Brake of 2500, coasting puts 100 on both wheels, while full braking puts 500 on the
    // front and 2500 on the rear.
    if (std::fabs(MotorInput) <= 0.05f) {
        frontBrake = rearBrake = Brake / 25.0f;
    } else if (MotorInput < 0.0f && !reversing) {
        isBraking = true;
        frontBrake = Brake * std::fabs(MotorInput) / 5.0f;
        rearBrake = Brake * std::fabs(MotorInput);
        // MotorInput is negative here, so the force points backwards and helps the wheel brakes
        // while a wheel is grounded.
        if (body && AnyWheelGrounded())
            body->AddForce(body->GetTransform().Forward() * MotorInput * Brake);
    }
    if (front) front->SetBrakeTorque(frontBrake);
    if (rear) rear->SetBrakeTorque(rearBrake);

    // 6. Brake lights and squeal.
    BrakeEffect();
}

void MotorcycleController::FixedUpdate() {
    // Lean input up to half its range is ignored. On the ground the torque is 2000 instead of
    // 5000, so the bike pitches more readily in the air.
    if (!IsInitialized || std::fabs(leanInput) <= 0.5f) return;
    if (Engine::Rigidbody* body = MainRigidbody.Get())
        body->AddRelativeTorque(Vec3::Right * (AnyWheelGrounded() ? 2000.0f : 5000.0f) * leanInput);
}

void MotorcycleController::LateUpdate() {
    if (!IsInitialized || !AnyWheelGrounded()) return;
    Engine::Rigidbody* body = MainRigidbody.Get();
    // An overturned bike is left to physics; the roll is corrected only while its up axis points
    // above the horizon.
    if (!body || body->GetTransform().Up().y <= 0.0f) return;
    // Banks against the sign of the steering. For a leanAngle of 30 and full input, the target is
    // -30 above speedToNextGear; below it 45 of 180 km/h gives -7.5, and a standing bike stays
    // upright. A maxSpeed of zero takes the first branch and avoids the division.
    const float target = speed > speedToNextGear || maxSpeed <= 0.0f
                             ? -leanAngle * steerInput
                             : -speed * leanAngle * steerInput / maxSpeed;
    // The body's own pose: its drawn one may still be blending from the last step.
    const float roll = Quat::EulerAngles(body->Rotation()).z;
    // LerpAngle takes the short way round, so a roll read as 350 moves to -20 through 10 degrees
    // and not 370. It also smooths the jump between the two targets.
    TwoWheelers::SetRoll(*this, body,
                         Mathf::LerpAngle(roll, target, LeanRate * Engine::Time::DeltaTime()));
}

void MotorcycleController::DropFromSpeed(float relativeSpeed) {
    if (std::fabs(relativeSpeed) >= DropSpeed || !AnyWheelGrounded()) DropFrom();
}

void MotorcycleController::DropFrom() {
    const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    // Unlike a plain request to leave, a hit can come at a moment when getting out is not
    // possible; it is then ignored.
    if (!interactions || !interactions->IsPossibleGetOut() || !IsActiveAndEnabled() ||
        !IsInitialized)
        return;
    StartRoutine(DropFromRoutine());
}

Engine::Routine MotorcycleController::DropFromRoutine() {
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    Game::Character::CharacterController::Player* rider = player.Get();
    Engine::Rigidbody* body = MainRigidbody.Get();
    if (interactions && rider) {
        Engine::Transform& t = rider->GetTransform();
        // Raised clear of the seat and then detached with his world pose, before the throw.
        t.SetPosition(t.Position() + Vec3::Up);
        t.SetParent(nullptr, true);
        interactions->ResetCharacterHipsPlace();
        // The rider takes over the bike's velocity and so keeps moving with it; without a body he
        // starts from zero.
        TwoWheelers::ThrowRider(*rider, body ? body->Velocity() : Vec3::Zero);
        if (body) body->SetConstraints(Engine::RigidbodyConstraintsNone);
        interactions->GetOutFromVehicle(true);
    }
    co_await Engine::WaitForSeconds(DropFromTimeOut);
}

void MotorcycleController::DeInit(const std::function<void()>& callback) {
    // The handlebar and the front wheel's point are handled while their references still exist;
    // both are dropped right after.
    if (Engine::Transform* h = helm.Get()) h->SetLocalRotation(Quat::Euler(helmStartRotation));
    helm.Reset();
    if (SimpleWheelController* front = FrontWheelController.Get()) front->WheelPoint.Reset();
    if (Engine::Rigidbody* body = MainRigidbody.Get()) {
        body->SetCenterOfMass(primordialCenterOfMass);
        body->ResetInertiaTensor();
    }
    MotorInput = 0.0f;
    if (Engine::WheelCollider* rear = RearWheelCollider.Get()) rear->SetMotorTorque(0.0f);
    // Full brakes hold the bike once nobody drives it, and must be set before the wheels are
    // released.
    for (Engine::WheelCollider* wheel : {FrontWheelCollider.Get(), RearWheelCollider.Get()})
        if (wheel) wheel->SetBrakeTorque(Brake);
    FrontWheelCollider.Reset();
    RearWheelCollider.Reset();
    FrontWheelController.Reset();
    RearWheelController.Reset();
    // Also tells a BindRiderBones that is still waiting to give up.
    motorcycleSpecific.Reset();
    mainDrivableVehicle.Reset();
    CarController::DeInit(callback);
}

}  // namespace Game::Vehicle
