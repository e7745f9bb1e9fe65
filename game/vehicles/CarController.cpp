/*
 * Turns the player's throttle, steering and hand brake into forces and wheel torques, and runs a
 * simple gearbox that shapes both the pull and the engine sound. Init collects the wheels and
 * derives the gear spacing that later steps divide by. Each FixedUpdate measures the speed first,
 * then decides on braking, updates lights, gears and pitch, and only then drives the car, since
 * each stage reads the results of the one before. DeInit stops all this at once, though the base
 * class may finish later, after the door animation.
 */
#include "game/vehicles/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/player/Player.h"
#include "game/character/stats/StatsList.h"
#include "game/controls/panels/Controls.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
namespace Mathf = Engine::Mathf;
using Engine::Vector3;
using Game::GlobalComponent::PointSoundManager;

namespace {

// The driver's stat; a stat the list lacks counts as 1, so that the car still drives.
float DriverStat(const Game::Character::CharacterController::Player* driver, StatsList stat) {
    if (!driver) return 1.0f;
    const auto* entry = driver->stats.upgradeValues.GetStatMas(stat);
    return entry ? entry->ActualValue() : 1.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Ride

void CarController::Init(DrivableVehicle& vehicle) {
    VehicleController::Init(vehicle);
    wheels.clear();
    steerWheels.clear();
    Engine::Rigidbody* body = MainRigidbody.Get();
    // The search starts at the body when there is one, else at the vehicle itself.
    const Engine::Component& root =
        body ? static_cast<Engine::Component&>(*body) : static_cast<Engine::Component&>(vehicle);
    for (Engine::WheelCollider* wheel : root.GetComponentsInChildren<Engine::WheelCollider>(true))
        wheels.emplace_back(wheel);
    if (const auto* steering = root.GetComponentInChildren<SteeringWheels>(true))
        steerWheels = steering->Wheels;
    SetAllBrakes(0.0f);

    // Vehicle data of another kind gives null. The sound setup is then skipped, and the methods
    // below test for it.
    carSpecific = dynamic_cast<CarSpecific*>(VehicleSpecific.Get());
    vehicleStatus = vehicle.GetVehicleStatus();
    if (const CarSpecific* car = carSpecific.Get()) {
        vehicleSound = vehicle.SoundsPrefab.Get();
        if (VehicleSound* sounds = vehicleSound.Get()) {
            // The car's own clips replace the shared ones only where it has some.
            if (!car->EngineSounds.empty()) sounds->EngineSounds = car->EngineSounds;
            if (car->GearShiftSound) sounds->GearShiftSound = car->GearShiftSound;
        }
        if (Engine::AudioSource* brake = BrakeAudioSource.Get(); brake && car->BrakeSound) {
            brake->SetClip(car->BrakeSound);
            brake->Loop = true;
        }
        if (Engine::AudioSource* engine = EngineAudioSource.Get()) engine->Pitch = StartPitch;
    }
    const float top = CalcMaxSpeed(false);
    // The width of one gear in km/h; GearsCount must be above 1. For example, with a top speed of
    // 200, five gears and a last-gear share of 0.2, it is (200 - 40) / 4 = 40.
    speedToNextGear = (top - lastGearOverallPercentage * top) / (GearsCount - 1);
    // The pause between shifts: in the same example 200 / (5 * 40) = 1 second. A top speed of 0
    // gives no pause instead of a division by zero.
    shiftGearTimeOut = speedToNextGear > 0.0f ? top / (GearsCount * speedToNextGear) : 0.0f;
    inited = true;
}

void CarController::Animate(DrivableVehicle& vehicle) {
    // The animator comes from the car data, so this works only between Init and DeInit.
    const CarSpecific* car = carSpecific.Get();
    Engine::Animator* doors = car ? car->CarAnimator.Get() : nullptr;
    if (!doors || !vehicle.AnimateGetInOut) return;
    doors->SetBool(CarSpecific::EnterInCarAnimatorBool, true);
    doors->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
}

void CarController::DeInit(const std::function<void()>& callback) {
    // Has to run before the wheel list is cleared, because the brakes are set through it. The car
    // is not halted at once but left to brake.
    StopVehicle(false);
    if (Engine::AudioSource* engine = EngineAudioSource.Get()) engine->Stop();
    if (Engine::AudioSource* brake = BrakeAudioSource.Get()) brake->Stop();
    IsInitialized = false;
    wheels.clear();
    steerWheels.clear();
    // The next ride starts with the engine on, whatever happened in this one.
    engineEnabled = true;
    const CarSpecific* car = carSpecific.Get();
    const DrivableVehicle* vehicle = Vehicle.Get();
    Engine::Animator* doors = car ? car->CarAnimator.Get() : nullptr;
    if (doors && vehicle && vehicle->AnimateGetInOut) {
        doors->SetBool(CarSpecific::EnterInCarAnimatorBool, false);
        doors->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
        // The base class finishes only after the door animation, so the callback is kept until
        // then. Driving has already ended, as IsInitialized is false.
        deInitAction = callback;
        InvokeAfter([this] { DeferredDeInit(); }, car->GetOutAnimationTime);
    } else {
        VehicleController::DeInit(callback);
    }
    carSpecific.Reset();
    inited = false;
}

void CarController::DeferredDeInit() {
    // The stored callback is emptied before the base class runs it, so that a new DeInit started
    // from inside it can store its own. A moved-from function has no defined content, hence the
    // explicit null.
    std::function<void()> callback = std::move(deInitAction);
    deInitAction = nullptr;
    VehicleController::DeInit(callback);
}

// The brakes go on in either case; inMoment also takes away the speed in the same step.
void CarController::StopVehicle(bool inMoment) {
    Engine::Rigidbody* body = MainRigidbody.Get();
    if (inMoment && body && !body->IsKinematic()) body->SetVelocity(Vec3::Zero);
    SetAllBrakes(BrakeTorque);
    if (standartFrictionMaterial)
        if (const VehicleStatus* status = vehicleStatus.Get())
            if (Engine::Collider* shape = status->MainCollider.Get())
                shape->SetSharedMaterial(standartFrictionMaterial);
}

void CarController::Drowning() {
    // Does nothing outside a ride, when there are no wheels to brake.
    if (!inited) return;
    DisableEngine();
    if (Engine::AudioSource* engine = EngineAudioSource.Get()) engine->Stop();
    SetAllBrakes(BrakeTorque);
}

bool CarController::EnabledToExit() const {
    // One wheel on the ground is enough, so a car tilted on its side can still be left. An empty
    // wheel list gives false.
    return std::any_of(wheels.begin(), wheels.end(),
                       [](const auto& wheel) { return wheel && wheel->IsGrounded(); });
}

void CarController::SetAllBrakes(float torque) {
    for (const auto& ref : wheels)
        if (Engine::WheelCollider* wheel = ref.Get()) wheel->SetBrakeTorque(torque);
}

// ---------------------------------------------------------------------------------------------
// Queries

float CarController::CalcMaxSpeed(bool isReverse) const {
    const DrivableVehicle* vehicle = Vehicle.Get();
    const float top = vehicle ? vehicle->MaxSpeed : 0.0f;
    // In km/h. Reverse gets half: a top speed of 160 with a driver stat of 1.25 gives 200 forwards
    // and 100 backwards. Without a vehicle the limit is 0.
    return top * (isReverse ? 0.5f : 1.0f) * DriverStat(player.Get(), StatsList::DrivingMaxSpeed);
}

float CarController::CalcSpeedKmh() const {
    const Engine::Rigidbody* body = MainRigidbody.Get();
    if (!body) return 0.0f;
    // Measures along the car's nose, so reverse is negative and a sideways slide adds nothing; 3.6
    // converts m/s to km/h.
    return Vec3::Dot(body->Velocity(), body->GetTransform().Forward()) * 3.6f;
}

bool CarController::OnGround() const {
    // Stricter than EnabledToExit: every wheel must touch the ground. Missing wheels are ignored,
    // and an empty list counts as grounded.
    return std::all_of(wheels.begin(), wheels.end(),
                       [](const auto& wheel) { return !wheel || wheel->IsGrounded(); });
}

// ---------------------------------------------------------------------------------------------
// Steps

void CarController::Update() {
    if (!IsInitialized) return;
    const float angle = Controls::GetAxis(SteerAxeName) * SteerMaxAngle;
    for (const auto& ref : steerWheels)
        if (Engine::WheelCollider* wheel = ref.Get()) wheel->SetSteerAngle(angle);
}

void CarController::FixedUpdate() {
    VehicleController::FixedUpdate();
    if (!IsInitialized) return;
    const float dt = Engine::Time::FixedDeltaTime();
    speed = CalcSpeedKmh();
    float throttle = Controls::GetAxis(ThrottleAxeName);
    const float steer = Controls::GetAxis(SteerAxeName);
    // The hand brake holds the car however the throttle stands.
    const bool handBrake = Controls::GetButton(HandBrakeButtonName);
    if (handBrake) throttle = 0.0f;
    // Braking means throttle against the motion. Cutting off the decimals makes anything under 1
    // km/h a standstill, so at 0.8 km/h the reverse throttle already drives instead of braking.
    // This is decided before a stopped engine zeroes the throttle, so the brakes work without it.
    isBraking = throttle * std::trunc(speed) < 0.0f;
    BrakeEffect();
    if (!engineEnabled) throttle = 0.0f;
    ShiftGears(throttle);
    ProceedEnginePitchSound(throttle);

    Engine::Rigidbody* body = MainRigidbody.Get();
    DrivableVehicle* vehicle = Vehicle.Get();
    if (!body || !vehicle) return;
    const bool againstMotion =
        (throttle < 0.0f && speed > 0.0f) || (throttle > 0.0f && speed < 0.0f);
    // Past the limit the drive is cut, but a throttle against the motion still gets through, or a
    // car rolling downhill too fast could not be braked. The limit depends on the direction of
    // travel.
    if (std::fabs(speed) < CalcMaxSpeed(speed < 0.0f) || againstMotion) {
        // The body is pulled only with all wheels down, so the car cannot accelerate in mid-air.
        if (OnGround())
            body->AddRelativeForce(Vec3::Forward * throttle * PullForce * dt * gearEffect *
                                   vehicle->Acceleration *
                                   DriverStat(player.Get(), StatsList::CarAcceleration));
        const float motor = wheels.empty()
                                ? 0.0f
                                : dt * throttle * EngineTorque / static_cast<float>(wheels.size());
        for (const auto& ref : wheels) {
            Engine::WheelCollider* wheel = ref.Get();
            if (!wheel) continue;
            wheel->SetMotorTorque(isBraking ? 0.0f : motor);
            // Also releases a brake left on by StopVehicle or by the hand brake.
            wheel->SetBrakeTorque(isBraking ? PullForce : 0.0f);
        }
    } else {
        // At the limit the wheels coast: left driving, they would push the car on past it.
        for (const auto& ref : wheels)
            if (Engine::WheelCollider* wheel = ref.Get()) wheel->SetMotorTorque(0.0f);
    }
    // Must follow the loops above, which set the wheels from the throttle and would release the
    // brake again.
    if (handBrake)
        for (const auto& ref : wheels)
            if (Engine::WheelCollider* wheel = ref.Get()) {
                wheel->SetMotorTorque(0.0f);
                wheel->SetBrakeTorque(PullForce);
            }
    // In reverse the same steering turns the car the other way.
    body->AddRelativeTorque(Vec3::Up * Mathf::Sign(speed) * steer * RotateForce * dt);
    vehicle->ApplyStabilization(StabilizationForce * dt);
}

// ---------------------------------------------------------------------------------------------
// Gears and sound

void CarController::ShiftGears(float throttle) {
    // Changes at most one gear and then waits for the timeout. An upshift halves gearEffect, which
    // scales the pull; it stays near half during the wait and then climbs back to 1.
    const float dt = Engine::Time::FixedDeltaTime();
    shiftGearTimer -= dt;
    if (shiftGearTimer > 0.0f) return;
    // A standing or coasting car keeps its gear.
    if (std::fabs(speed) < 0.1f || std::fabs(throttle) < 0.2f) return;
    const float g = static_cast<float>(currGear);
    const float n = speedToNextGear;
    const float v = speed;
    // Sets how quickly the pull recovers, more slowly high up in a gear. With five gears of 40
    // km/h, gear 2 at 60 gives 1 - 0.5 * (0.4 + 0.5) = 0.55.
    float k = n > 0.0f ? 1.0f - 0.5f * (g / GearsCount + (v - (g - 1.0f) * n) / n) : 1.0f;
    // Gear 0 is for reverse and standstill, and is entered from any gear at once.
    if (currGear != 0 && v <= 0.0f) {
        currGear = 0;
        shiftGearTimer = shiftGearTimeOut;
        k = 1.0f;
    }
    // The points for shifting up and down lie apart, so the box does not hunt. With 40 km/h per
    // gear, gear 2 goes up above 80, and gear 3 comes down only below 60. Gear 1 is not left
    // downwards here, only through the reverse case above.
    if (v > n && currGear <= GearsCount - 1 && v > n * static_cast<float>(currGear)) {
        ++currGear;
        gearEffect = 0.5f;
        shiftGearTimer = shiftGearTimeOut;
    } else if (currGear >= 2 && v + 0.5f * n < static_cast<float>(currGear - 1) * n) {
        --currGear;
        shiftGearTimer = shiftGearTimeOut;
    }
    gearEffect = Mathf::Lerp(gearEffect, 1.0f, std::fabs(k) * dt);
}

void CarController::ProceedEnginePitchSound(float throttle) {
    Engine::AudioSource* engine = EngineAudioSource.Get();
    if (!MainRigidbody || !engine) return;
    const float dt = Engine::Time::FixedDeltaTime();
    // The pitch follows a smoothed speed that trails the real one by about a second, so short
    // jolts are not heard.
    averageSpeed = Mathf::Lerp(averageSpeed, speed, dt);
    const CarSpecific* car = carSpecific.Get();
    const float p = car ? car->PitchOffset : 0.0f;
    const float a = averageSpeed;
    // Stands in for a gear width of 0, which would divide by zero below.
    const float n = speedToNextGear > 0.0f ? speedToNextGear : 1.0f;
    const int g = currGear;
    float low, high, target;
    if (g <= 1) {
        low = p + 0.4f;
        high = p + 1.5f;
        // In the low gears the pitch rises from low with speed: with no offset and 40 km/h per
        // gear, 20 km/h gives 0.4 + 0.5 * 0.4 = 0.6.
        target = low + (std::fabs(a) / n + p) * low;
    } else {
        low = p + 0.45f;
        high = p + 2.0f;
        // Higher gears use the share of the gear's own top speed, so the pitch falls with each
        // upshift: 90 km/h is 90 / 80 = 1.125 in gear 2 but 0.75 in gear 3.
        target = a / (static_cast<float>(g) * n) + p;
    }
    bool recovery = false;
    if (std::fabs(throttle) < 0.1f) {
        reducePitch = true;
    } else {
        // After coasting or braking the pitch lies below its target. reducePitch remembers this,
        // so that it glides up when the throttle returns and follows the target directly once it
        // is within 0.01.
        recovery = reducePitch;
        ProceedEngineSound(currGear);
    }
    if (isBraking) {
        reducePitch = true;
        engine->Pitch = Mathf::Lerp(engine->Pitch, low, 5.0f * dt);
    } else if (recovery) {
        engine->Pitch = Mathf::Clamp(Mathf::Lerp(engine->Pitch, target, 5.0f * dt), low, high);
        if (std::fabs(engine->Pitch - target) <= 0.01f) reducePitch = false;
    } else if (reducePitch) {
        engine->Pitch = Mathf::Lerp(engine->Pitch, low, 5.0f * dt);
    } else if (OnGround()) {
        engine->Pitch = Mathf::Clamp(target, low, high);
    } else {
        // With wheels off the ground the speed says little about the engine, so the pitch drifts
        // to the middle of the range.
        engine->Pitch = Mathf::Lerp(engine->Pitch, high / 2.0f, high * dt);
    }
}

void CarController::ProceedEngineSound(int id) {
    Engine::AudioSource* engine = EngineAudioSource.Get();
    const VehicleSound* sounds = vehicleSound.Get();
    if (!engine || !sounds || sounds->EngineSounds.empty()) return;
    const int last = static_cast<int>(sounds->EngineSounds.size()) - 1;
    // Gears beyond the last clip share it: gear 6 with four clips plays index 3.
    const Engine::AudioClipPtr& clip =
        sounds->EngineSounds[static_cast<size_t>(std::clamp(id, 0, last))];
    // The shift sound belongs to a change of clip, so gears that share one change silently.
    if (engine->Clip() != clip) {
        if (sounds->GearShiftSound)
            if (PointSoundManager* point = PointSoundManager::Instance())
                point->PlaySoundAtPoint(GetTransform().Position(), sounds->GearShiftSound, 1.0f);
        engine->SetClip(clip);
    }
    // A stopped engine starts here, with the first real throttle.
    if (!engine->IsPlaying()) engine->Play();
}

void CarController::BrakeEffect() {
    const CarSpecific* car = carSpecific.Get();
    if (!car || car->Taillights.empty()) return;
    if (Engine::AudioSource* brake = BrakeAudioSource.Get()) {
        if (brake->IsPlaying() != isBraking) {
            // The squeal starts only above one gear's width of speed; once started it goes on
            // until the braking ends or a wheel leaves the ground.
            if (!isBraking || std::fabs(speed) <= speedToNextGear)
                brake->Stop();
            else
                brake->Play();
        }
        if (!OnGround()) brake->Stop();
    }
    // The first lamp stands for all of them, so the lamps are switched only when the braking state
    // changes.
    const Engine::SceneObject* first = car->Taillights.front().Get();
    if (first && first->ActiveSelf() != isBraking)
        for (const auto& light : car->Taillights)
            if (Engine::SceneObject* lamp = light.Get()) lamp->SetActive(isBraking);
}

// ---------------------------------------------------------------------------------------------
// Sparks

void CarController::Particles(const Engine::Collision& collision) {
    if (collision.contacts.empty() || !ScratchParticles) return;
    const Vector3 n = collision.contacts.front().normal;
    const Vector3 r = collision.relativeVelocity;
    // For a unit normal this is the part of the impact velocity that runs along the surface. With
    // the normal straight up and a velocity of (3, -4, 0) it is (3, 0, 0).
    const Vector3 side = Vec3::Cross(Vec3::Cross(n, r), n);
    // A head-on hit or no relative motion leaves no sliding direction to normalise.
    if (Vec3::SqrMagnitude(side) < 1e-12f || Vec3::SqrMagnitude(r) < 1e-12f) return;
    const Vector3 t = Vec3::Normalize(side);
    const float a = std::fabs(Vec3::Dot(t, r));
    // The cosine between the impact and the surface, near 1 for a graze and 0 for a head-on hit: 3
    // / 5 = 0.6 in the example, with a sliding speed a of 3. Sparks need both a fast and a shallow
    // contact.
    const float c = Vec3::Dot(t, Vec3::Normalize(r));
    if (a <= minScratchVelocity || c <= normalizedImpactAngle) return;
    PoolManager& pool = PoolManager::Instance();
    Engine::SceneObject* sparks = pool.GetFromPool(
        *ScratchParticles, collision.contacts.front().point, Engine::Quat::LookRotation(t + r));
    // The sparks are borrowed and go back to the pool after a second; the pool may also have given
    // none.
    if (sparks) pool.ReturnToPoolWithDelay(sparks, 1.0f);
}

}  // namespace Game::Vehicle
