/*
 * Drives the bicycle from the player's axes, frame by frame. Init prepares the body, finds the
 * wheels and starts the seating; Update turns input into stamina cost, wheel torque and brakes,
 * the later steps seeing a MotorInput that exhaustion may have zeroed; LateUpdate straightens the
 * roll. A hard hit starts DropFromRoutine, which cuts the input through crashed and then takes the
 * rider off. DeInit leaves the wheels braked.
 */
#include "game/vehicles/bikes/BikeController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/stats/StatsList.h"
#include "game/controls/panels/Controls.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/bikes/BikeAnimatorController.h"
#include "game/vehicles/bikes/TwoWheelers.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
using Engine::Vector3;

void BikeController::Init(DrivableVehicle& vehicle) {
    VehicleController::Init(vehicle);
    mainDrivableVehicle = &vehicle;
    crashed = false;
    if (Engine::Rigidbody* body = MainRigidbody.Get()) {
        // Physics must not roll the bike, because LateUpdate sets the roll itself; constraints
        // already on the body are kept.
        body->SetConstraints(body->Constraints() | Engine::FreezeRotationZ);
        body->SetMass(BikeMass);
        body->SetMaxAngularVelocity(2.0f);
    }
    TwoWheelers::FindWheels(vehicle, FrontWheelCollider, RearWheelCollider);
    // Must come after crashed is cleared above: the seating sets it again to hold the input until
    // the rider sits.
    if (auto* seating = GetComponent<BikeAnimatorController>())
        seating->Init(vehicle.GetComponentInChildren<Engine::Animator>(true));
    maxSpeed = vehicle.MaxSpeed * TwoWheelers::DriverStat(player.Get(), StatsList::DrivingMaxSpeed);
    IsInitialized = true;
}

void BikeController::DeInit(const std::function<void()>& callback) {
    if (Engine::Rigidbody* body = MainRigidbody.Get()) {
        body->SetConstraints(Engine::RigidbodyConstraintsNone);
        body->SetCenterOfMass(primordialCenterOfMass);
        body->ResetInertiaTensor();
    }
    MotorInput = 0.0f;
    // The parked bike is held by full brakes, which have to be set before the wheel references are
    // dropped below.
    if (Engine::WheelCollider* rear = RearWheelCollider.Get()) {
        rear->SetMotorTorque(0.0f);
        rear->SetBrakeTorque(Brake);
    }
    if (Engine::WheelCollider* front = FrontWheelCollider.Get()) front->SetBrakeTorque(Brake);
    FrontWheelCollider.Reset();
    RearWheelCollider.Reset();
    if (auto* seating = GetComponent<BikeAnimatorController>()) seating->DeInit();
    mainDrivableVehicle.Reset();
    VehicleController::DeInit(callback);
}

bool BikeController::AnyWheelGrounded() const {
    const Engine::WheelCollider* front = FrontWheelCollider.Get();
    const Engine::WheelCollider* rear = RearWheelCollider.Get();
    return (front && front->IsGrounded()) || (rear && rear->IsGrounded());
}

void BikeController::Update() {
    if (!IsInitialized) return;
    Engine::Rigidbody* body = MainRigidbody.Get();
    const float dt = Engine::Time::DeltaTime();

    leanInput = Controls::GetAxis(LeanAxe);
    if (Controls::GetButtonDown(JumpButton)) Jump();
    if (crashed) {
        MotorInput = 0.0f;
        steerInput = 0.0f;
    } else {
        MotorInput = Controls::GetAxis(VerticalAxe);
        steerInput = Controls::GetAxis(HorizontalAxe);
        // Backward input means reversing only once the bike already rolls backwards in its own
        // frame; while it still rolls forwards the same input brakes.
        const float forward =
            body ? GetTransform().InverseTransformDirection(body->Velocity()).z : 0.0f;
        reversing = MotorInput < 0.0f && forward < 0.0f;
    }

    if (Game::Character::CharacterController::Player* rider = player.Get()) {
        auto& stamina = rider->stats.stamina;
        if (MotorInput <= 0.0f)
            stamina.DoFixedUpdate();
        else
            stamina.SetAmount(-dt * StaminaPerSecond);
        // Tested after the cost is taken and before drive and brakes, so an exhausted rider
        // coasts. The axis is read afresh each frame, so held pedals go on costing stamina and
        // recovery waits until they are released.
        if (MotorInput > 0.0f && stamina.Current <= MinStaminaToPedal) MotorInput = 0.0f;
    }

    if (body && std::fabs(leanInput) > 0.3f && MotorInput > 0.0f)
        body->AddRelativeTorque(Vec3::Right * leanInput * 5000.0f);

    Engine::WheelCollider* front = FrontWheelCollider.Get();
    Engine::WheelCollider* rear = RearWheelCollider.Get();
    // Signed speed along the bike's nose, from m/s to km/h: 10 m/s gives 36, and rolling backwards
    // gives a negative value.
    Speed = body ? Vec3::Dot(body->Velocity(), body->GetTransform().Forward()) * 3.6f : 0.0f;
    if (front) front->SetSteerAngle(SteerAngle * steerInput);
    if (rear) {
        // The top speed cuts the torque, not the velocity, so a slope can still carry the bike
        // beyond it. Reversing gets a fifth of the torque, 1500 * -1 / 5 = -300 at full input, and
        // none from 10 km/h on.
        if (Speed > maxSpeed)
            rear->SetMotorTorque(0.0f);
        else if (!reversing)
            rear->SetMotorTorque(EngineTorque * std::clamp(MotorInput, 0.0f, 1.0f));
        else
            rear->SetMotorTorque(std::fabs(Speed) < 10.0f ? EngineTorque * MotorInput / 5.0f
                                                          : 0.0f);
    }

    brakingNow = false;
    float frontBrake = 0.0f, rearBrake = 0.0f;
    // With Brake at 2500, coasting drags both wheels with 100. Full braking puts 500 on the front
    // and 2500 on the rear. Pedalling forwards or reversing releases both.
    if (std::fabs(MotorInput) <= 0.05f) {
        frontBrake = rearBrake = Brake / 25.0f;
    } else if (MotorInput < 0.0f && !reversing) {
        brakingNow = true;
        frontBrake = Brake * std::fabs(MotorInput) / 5.0f;
        rearBrake = Brake * std::fabs(MotorInput);
    }
    if (front) front->SetBrakeTorque(frontBrake);
    if (rear) rear->SetBrakeTorque(rearBrake);
}

void BikeController::LateUpdate() {
    if (!IsInitialized || !AnyWheelGrounded()) return;
    TwoWheelers::SetRoll(*this, MainRigidbody.Get(), 0.0f);
}

void BikeController::Jump() {
    const Engine::WheelCollider* rear = RearWheelCollider.Get();
    Engine::Rigidbody* body = MainRigidbody.Get();
    // The rear wheel must touch the ground, which rules out a second jump in the air.
    if (!rear || !rear->IsGrounded() || !body) return;
    if (Game::Character::CharacterController::Player* rider = player.Get())
        rider->stats.stamina.SetAmount(-StaminaPerJump);
    // On the 500 kg set in Init, a physics step of 0.02 s would give 160000 / 500 * 0.02 = 6.4 m/s
    // upwards.
    body->AddForce(Vec3::Up * jumpForce);
}

void BikeController::DropFromSpeed(float relativeSpeed) {
    // In the air any impact throws the rider, however slow; on the ground it takes DropSpeed,
    // whatever the sign.
    if (std::fabs(relativeSpeed) >= DropSpeed || !AnyWheelGrounded()) DropFrom();
}

void BikeController::DropFrom() {
    StartRoutine(DropFromRoutine());
}

Engine::Routine BikeController::DropFromRoutine() {
    crashed = true;
    co_await Engine::WaitForSeconds(DropFromTimeOut);
    // The ride may have ended during the wait, so the state and the references are looked up only
    // now.
    if (!IsInitialized) co_return;
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    Game::Character::CharacterController::Player* rider = player.Get();
    DrivableVehicle* bike = mainDrivableVehicle.Get();
    if (!interactions || !rider || !bike) co_return;
    // Up().y is the cosine of the tilt: below 0.4 the bike leans more than about 66 degrees.
    const Engine::Transform& t = bike->GetTransform();
    // A bike lying on its side would catch the rider under it.
    const float lift = t.Up().y < 0.4f ? 4.0f : 2.0f;
    // Detached first, keeping the world pose, so that the bike no longer carries the rider along
    // when he is moved and thrown.
    rider->GetTransform().SetParent(nullptr, true);
    rider->GetTransform().SetPosition(t.Position() + Vec3::Up * lift);
    interactions->SwitchSkeletons(false, false);
    rider->ResetRotation();
    TwoWheelers::ThrowRider(*rider);
    if (Engine::Rigidbody* body = MainRigidbody.Get())
        body->SetConstraints(Engine::RigidbodyConstraintsNone);
    interactions->GetOutFromVehicle(true);
}

}  // namespace Game::Vehicle
