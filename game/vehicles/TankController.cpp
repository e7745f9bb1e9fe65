/*
 * Turns two stick values into wheel torques, brakes, sound and effects for a tracked vehicle, and
 * draws its wheels and tracks to match the physics. Init copies the wheel lists from the tank and
 * borrows effects from the pool; DeInit gives them back and empties the lists, after which the
 * loops over wheels have nothing to visit. The fixed step drives with the sticks and speed read
 * one step earlier, because ReadInputs runs after the torques and brakes. Update adds up the wheel
 * angles that both the frame drawing and the fixed step's gears read. The base class decides
 * through engineEnabled whether a step drives at all.
 */
#include "game/vehicles/TankController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/character/player/Player.h"
#include "game/controls/panels/Controls.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/SoundManager.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/bikes/TwoWheelers.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
namespace Quat = Engine::Quat;
namespace Mathf = Engine::Mathf;
using Engine::Vector3;
using Game::Managers::SoundManager;

namespace {

// The effect sits exactly on its parent but takes a world rotation, so it is set after parenting.
// An effect that already plays is not started again. Null comes back without a template, a pooled
// object or a particle system on it.
Engine::ParticleSystem* TakeEffect(Engine::SceneObject* prefab, Engine::Transform& parent,
                                   const Engine::Quaternion& rotation) {
    if (!prefab) return nullptr;
    Engine::SceneObject* o = PoolManager::Instance().GetFromPool(*prefab);
    if (!o) return nullptr;
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetLocalPosition(Vec3::Zero);
    o->GetTransform().SetRotation(rotation);
    auto* effect = o->GetComponent<Engine::ParticleSystem>();
    if (effect && !effect->IsPlaying()) effect->Play();
    return effect;
}

// Switches only the emission, so particles already in the air live out their time.
void Emit(Engine::ParticleSystem* effect, bool on) {
    if (effect) effect->Emission.Enabled = on;
}

// Resetting the reference makes a second call harmless: nothing is handed to the pool twice.
void GiveBack(Engine::Ref<Engine::ParticleSystem>& effect) {
    if (Engine::ParticleSystem* e = effect.Get()) PoolManager::Instance().ReturnToPool(e);
    effect.Reset();
}

}  // namespace

// Index size / 2 picks wheel 2 of five and also wheel 2 of four; a side without wheels reads 0
// degrees.
float TankController::Side::MiddleAngle() const {
    return rotation.empty() ? 0.0f : rotation[rotation.size() / 2];
}

float TankController::FirstRpm(const Side& side) const {
    const Engine::WheelCollider* wheel =
        side.colliders.empty() ? nullptr : side.colliders.front().Get();
    return wheel ? wheel->Rpm() : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Ride

void TankController::Init(DrivableVehicle& vehicle) {
    engineEnabled = true;
    VehicleController::Init(vehicle);
    SoundManager& sounds = SoundManager::instance();
    currentVolume =
        sounds.GameSoundMuted() ? 0.0f : sounds.GetValueByType(SoundManager::SoundType::GameSound);
    // The listener is told the new effective level (0 while muted): that is the volume now.
    sounds.GameSoundChanged.Remove(*this);
    // The handler captures this object, so DeInit must remove it. Removing before adding keeps one
    // subscription even if Init runs twice in a row.
    sounds.GameSoundChanged.Add(*this, [this](float level) { currentVolume = level; });
    if (Engine::AudioSource* engine = EngineRunningAudioSource.Get()) {
        engine->SetClip(EngineRunningAudioClip);
        engine->Loop = true;
        engine->Volume = currentVolume;
        if (EngineRunningAudioClip) engine->Play();
    }
    auto* tank = dynamic_cast<DrivableTank*>(&vehicle);
    // Cleared first, so a vehicle that is not a tank rides with empty sides and the loops over
    // them do nothing.
    left = Side{};
    right = Side{};
    if (tank) {
        // The values follow the member order of Side. The last, empty one is the rotation list,
        // which is sized further down once the collider count is known.
        left = {tank->WheelTransformLeft,        tank->WheelCollidersLeft,
                tank->UselessGearTransformsLeft, tank->TrackBoneTransformsLeft,
                tank->TrackObjectLeft,           {}};
        right = {tank->WheelTransformsRight,       tank->WheelCollidersRight,
                 tank->UselessGearTransformsRight, tank->TrackBoneTransformsRight,
                 tank->TrackObjectRight,           {}};
        exhaustGasPoint = tank->ExhaustGasPoint;
    } else {
        exhaustGasPoint.Reset();
    }
    // Needs the base Init above, which looks up the player whose driving skill scales the
    // vehicle's own top speed.
    MaxSpeed = vehicle.MaxSpeed * TwoWheelers::DriverStat(player.Get(), StatsList::DrivingMaxSpeed);

    // Effects still held from an earlier Init go back before new ones are taken, so none is lost
    // to the pool.
    ReturnEffects();
    if (Engine::Transform* exhaust = exhaustGasPoint.Get()) {
        initedHeavyExhaustGas = TakeEffect(HeavyExhaustGas.Get(), *exhaust, exhaust->Rotation());
        initedNormalExhaustGas = TakeEffect(NormalExhaustGas.Get(), *exhaust, exhaust->Rotation());
    }
    allWheelColliders = left.colliders;
    allWheelColliders.insert(allWheelColliders.end(), right.colliders.begin(),
                             right.colliders.end());
    if (Engine::SceneObject* slip = WheelSlipPrefab.Get()) {
        for (const auto& ref : allWheelColliders)
            if (Engine::WheelCollider* wheel = ref.Get())
                if (Engine::ParticleSystem* dirt =
                        TakeEffect(slip, wheel->GetTransform(), vehicle.GetTransform().Rotation()))
                    wheelParticles.emplace_back(dirt);
    }
    if (Engine::Rigidbody* body = MainRigidbody.Get())
        body->SetMaxAngularVelocity(MaxAngularVelocity);
    // One angle per collider, all starting at zero; PlaceWheels adds to them and MiddleAngle reads
    // them.
    left.rotation.assign(left.colliders.size(), 0.0f);
    right.rotation.assign(right.colliders.size(), 0.0f);
    speed = acceleration = lastVelocity = 0.0f;
    motorInput = steerInput = 0.0f;
    reversing = false;
    engineRPM = MinEngineRPM;
}

void TankController::ReturnEffects() {
    GiveBack(initedNormalExhaustGas);
    GiveBack(initedHeavyExhaustGas);
    for (auto& dirt : wheelParticles) GiveBack(dirt);
    wheelParticles.clear();
}

// Reaches wheels through allWheelColliders, so it has no effect before Init fills that list or
// after DeInit clears it.
void TankController::SetAllBrakes(float torque) {
    for (const auto& ref : allWheelColliders)
        if (Engine::WheelCollider* wheel = ref.Get()) wheel->SetBrakeTorque(torque);
}

// The effects go back at once and are forgotten, so that the ride's end cannot hand back an
// effect the pool has given to someone else since.
void TankController::DisableEngine() {
    VehicleController::DisableEngine();
    ReturnEffects();
    if (Engine::AudioSource* engine = EngineRunningAudioSource.Get()) engine->Stop();
}

// Called from the base step on each fixed step in deep water. With the engine off, FixedUpdate
// returns before Brakes, so the brakes have to be set here.
void TankController::Drowning() {
    DisableEngine();
    SetAllBrakes(BrakeTorque);
}

// The order matters: the brakes need the wheel list, so they are set before it is cleared, and the
// base part comes last because it drops the body and vehicle and then runs the callback. With the
// default torque the parked wheels are held with 250 x 10 = 2500.
void TankController::DeInit(const std::function<void()>& callback) {
    engineEnabled = false;
    if (Engine::AudioSource* engine = EngineRunningAudioSource.Get()) engine->Stop();
    ReturnEffects();
    SetAllBrakes(BrakeTorque * DeInitBrakeMultipler);
    SoundManager::instance().GameSoundChanged.Remove(*this);
    // The wheels keep their brakes; the lists go with the ride.
    allWheelColliders.clear();
    left = Side{};
    right = Side{};
    VehicleController::DeInit(callback);
}

// ---------------------------------------------------------------------------------------------
// Fixed step

void TankController::FixedUpdate() {
    // Runs first because it switches engineEnabled on or off for this very step; the test below
    // must see the fresh value.
    VehicleController::FixedUpdate();
    if (!IsInitialized || !engineEnabled) return;
    TurnGears(left);
    TurnGears(right);
    DriveTracks();
    Brakes();
    ReadInputs();
    EngineSound();
    Effects();
}

// Idler gears have no spin of their own: each takes the angle of the side's middle wheel and the
// steering angle of the collider with the same index. Gears beyond the number of colliders are
// left alone.
void TankController::TurnGears(const Side& side) {
    const size_t n = std::min(side.gears.size(), side.colliders.size());
    const float angle = side.MiddleAngle();
    for (size_t i = 0; i < n; ++i) {
        Engine::Transform* gear = side.gears[i].Get();
        const Engine::WheelCollider* wheel = side.colliders[i].Get();
        if (!gear || !wheel) continue;
        gear->SetRotation(wheel->GetTransform().Rotation() *
                          Quat::Euler(angle, wheel->SteerAngle(), 0.0f));
    }
}

// Forwards, throttle and steering add up per side and are clamped to -1..1. Full throttle with
// half right stick gives the left 1.5, cut to 1, and the right 0.5: 250 and 125 with the default
// torque and a curve factor of 1. Full stick without throttle gives 250 and -250, which turns the
// tank on the spot.
void TankController::DriveTracks() {
    const bool tooFast = speed > MaxSpeed;
    const float curve = EngineTorqueCurve.Keys().empty() ? 1.0f : EngineTorqueCurve.Evaluate(speed);
    for (const Side* side : {&left, &right}) {
        const float sideFactor = side == &left ? 1.0f : -1.0f;
        for (const auto& ref : side->colliders) {
            Engine::WheelCollider* wheel = ref.Get();
            if (!wheel) continue;
            float torque = 0.0f;
            if (tooFast) {
                // Over the limit the wheels still get an explicit zero, since a collider would
                // otherwise keep its last torque; the turning torque below is skipped too.
                torque = 0.0f;
            } else if (reversing) {
                // Both sides get the same, negative torque in reverse; turning is then left to the
                // body torque below.
                torque = speed < MaxReverseSpeed ? EngineTorque * motorInput : 0.0f;
            } else if (wheel->IsGrounded() && wheel->Rpm() < MaxWheelRpm) {
                // Negative throttle counts as zero here, so pulling back while still rolling
                // forwards brakes in Brakes instead of driving the wheels backwards.
                const float pull = std::clamp(motorInput, 0.0f, 1.0f) +
                                   std::clamp(sideFactor * steerInput, -1.0f, 1.0f);
                torque = EngineTorque * std::clamp(pull, -1.0f, 1.0f) * curve;
            }
            wheel->SetMotorTorque(torque);
        }
    }
    if (tooFast) return;
    // The body is turned only while the third wheel of at least one side touches the ground; a
    // side with fewer than three wheels never counts.
    const auto thirdGrounded = [](const Side& side) {
        return side.colliders.size() > 2 && side.colliders[2] && side.colliders[2]->IsGrounded();
    };
    Engine::Rigidbody* body = MainRigidbody.Get();
    if (!body || !(thirdGrounded(left) || thirdGrounded(right))) return;
    const Vector3 spin = body->GetTransform().InverseTransformDirection(body->AngularVelocity());
    // Yaw is measured in the body's own frame. At 1 radian per second or more, in either
    // direction, no further turning torque is added.
    if (std::fabs(spin.y) >= 1.0f) return;
    // In reverse the axis flips, so the same stick swings the hull the other way round.
    const Vector3 axis = reversing ? Vec3::Down : Vec3::Up;
    body->AddRelativeTorque(axis * SteerTorque * steerInput, Engine::ForceMode::Acceleration);
}

// Writes a torque on each driven step, zero included, which also releases brakes left by Drowning.
// Only the left side's first wheel is asked for its speed. Throttle fully back at 60 rpm gives the
// whole 250; the same at 40 rpm gives none, because the tank is reversing.
void TankController::Brakes() {
    const float firstRpm = FirstRpm(left);
    float torque = 0.0f;
    if (motorInput != 0.0f) {
        if (motorInput < -0.1f && firstRpm > MinSpeedToHardBrake)
            torque = BrakeTorque * std::fabs(motorInput);
    } else if (speed < SmoothBrakeSpeed && std::fabs(steerInput) < 0.1f) {
        // Coasting slowly with the steering near centre: 250 / 5 = 50 by default. Steering lifts
        // this brake so that it does not fight a turn on the spot.
        torque = BrakeTorque / SmoothBrakeTorqueReducer;
    }
    SetAllBrakes(torque);
}

void TankController::ReadInputs() {
    motorInput = Controls::GetAxis(VerticalAxe);
    steerInput = Controls::GetAxis(HorizontalAxe);
    // Must be decided before the steering swap below, which leaves a deliberate reverse alone.
    reversing = motorInput < 0.0f && FirstRpm(left) < SpeedToReversing;
    // Rolling backwards, the tracks steer the other way round.
    if (FirstRpm(left) < MoveDownRpm && FirstRpm(right) < MoveDownRpm && !reversing)
        steerInput = -steerInput;
    const float dt = Engine::Time::FixedDeltaTime();
    Engine::Rigidbody* body = MainRigidbody.Get();
    if (!body) return;
    // A magnitude, so it is positive in reverse as well: 10 metres per second either way shows as
    // 30. Without a body, speed and revolutions keep their last values.
    speed = Vec3::Magnitude(body->Velocity()) * ToShowSpeedMultipler;
    const float forward = Vec3::Dot(body->Velocity(), body->GetTransform().Forward());
    acceleration = dt > 0.0f ? (forward - lastVelocity) / dt : 0.0f;
    lastVelocity = forward;
    // Drag grows with forward acceleration: 5 metres per second squared gives 0.5, 10 or more
    // gives 1. Steady driving and slowing down give 0.
    body->SetDrag(std::clamp(acceleration / AccelerationReducer, 0.0f, 1.0f));
    // The signed sum lets opposite wheels cancel, so a turn on the spot stays at idle. With the
    // defaults, 100 rpm on each side gives 200 x 5 + 1000 = 2000.
    engineRPM =
        std::clamp(std::fabs(FirstRpm(left) + FirstRpm(right)) * EngineRpmMultipler + MinEngineRPM,
                   MinEngineRPM, MaxEngineRPM);
}

void TankController::EngineSound() {
    Engine::AudioSource* engine = EngineRunningAudioSource.Get();
    if (!engine) return;
    // Pitch and volume move by at most 2 per second, so stick jerks and a mute fade instead of
    // jumping.
    const float step = 2.0f * Engine::Time::FixedDeltaTime();
    const float revs = (engineRPM - MinEngineRPM / 1.5f) / (MinEngineRPM + MaxEngineRPM);
    // With the default limits, idle gives about 0.43 from the revolutions plus the 0.35 floor,
    // roughly 0.78; top revolutions at full throttle reach about 0.83 + 0.85 = 1.68.
    const float pitch = Mathf::Lerp(0.4f, 1.0f, revs) +
                        std::clamp(std::clamp(motorInput, 0.0f, 1.0f) +
                                       std::clamp(std::fabs(steerInput), 0.0f, 0.5f),
                                   0.35f, 0.85f);
    engine->Pitch = Mathf::MoveTowards(engine->Pitch, pitch, step);
    const float volume = std::clamp(std::clamp(std::fabs(motorInput), 0.0f, 1.0f) +
                                        std::clamp(std::fabs(steerInput), 0.0f, 1.0f),
                                    0.35f, 0.85f) *
                         currentVolume;
    engine->Volume = Mathf::MoveTowards(engine->Volume, volume, step);
}

void TankController::Effects() {
    for (size_t i = 0; i < wheelParticles.size() && i < allWheelColliders.size(); ++i) {
        const Engine::WheelCollider* wheel = allWheelColliders[i].Get();
        Emit(wheelParticles[i].Get(), speed > SmokeInitMinSpeed && wheel && wheel->IsGrounded());
    }
    // The two exhausts are independent: one follows speed, the other the sticks, so both smoke
    // when the tank pulls away.
    Emit(initedNormalExhaustGas.Get(), speed < NormalExhaustMaxSpeed);
    Emit(initedHeavyExhaustGas.Get(), std::fabs(motorInput) > 0.1f || std::fabs(steerInput) > 0.1f);
}

// ---------------------------------------------------------------------------------------------
// Frame

void TankController::Update() {
    // Does not ask engineEnabled: a tank that burns or sinks still needs its wheels drawn where
    // the physics puts them.
    if (!IsInitialized) return;
    const float dt = Engine::Time::DeltaTime();
    PlaceWheels(left, dt);
    PlaceWheels(right, dt);
}

// The wheel's own ground ray (from the top of its spring, spring travel and radius long) tells
// where the ground is under it.
void TankController::PlaceWheels(Side& side, float dt) {
    const DrivableVehicle* vehicle = Vehicle.Get();
    const float scale = vehicle ? vehicle->GetTransform().LossyScale().y : 1.0f;
    // Taken before this frame's spin is added, so the models trail by one frame. All wheels of a
    // side share it and turn together even when one of them slips.
    const float angle = side.MiddleAngle();
    const size_t n = std::min(side.colliders.size(), side.wheelModels.size());
    for (size_t i = 0; i < n; ++i) {
        const Engine::WheelCollider* wheel = side.colliders[i].Get();
        Engine::Transform* model = side.wheelModels[i].Get();
        if (!wheel || !model) continue;
        const Engine::Transform& t = wheel->GetTransform();
        const Vector3 up = t.Up();
        const Vector3 centre = t.TransformPoint(wheel->Center());
        Engine::Transform* bone = i < side.bones.size() ? side.bones[i].Get() : nullptr;
        Engine::WheelHit hit;
        if (wheel->GetGroundHit(hit)) {
            // The contact point is the tyre's bottom, so the model's centre goes one scaled radius
            // above it.
            model->SetPosition(hit.point + up * wheel->Radius() * scale);
            if (bone) bone->SetPosition(hit.point + up * TrackOffset * scale);
        } else {
            // In the air the spring hangs at full length. With travel 0.2, radius 0.5 and track
            // offset 0.05, the wheel sits 0.2 below the centre and the bone 0.65, just above the
            // tyre's bottom.
            model->SetPosition(centre - up * wheel->SuspensionDistance() * scale);
            if (bone)
                bone->SetPosition(
                    centre -
                    up * (wheel->SuspensionDistance() + wheel->Radius() - TrackOffset) * scale);
        }
        model->SetRotation(t.Rotation() * Quat::Euler(angle, 0.0f, 0.0f));
        // 60 rpm is one turn per second: 60 x 6 = 360 degrees.
        if (i < side.rotation.size()) side.rotation[i] += wheel->Rpm() * RpmMultipler * dt;
    }
    if (Engine::Renderer* track = side.track.Get())
        if (Engine::Material* material = track->GetMaterial()) {
            // One full wheel turn shifts the texture by 360 / 1000 = 0.36 at multiplier 1. Colour
            // and bump map get the same offset, or the relief would slide over the paint.
            const Engine::Vector2 offset{angle / OffsetReducer * TrackScrollSpeedMultipler, 0.0f};
            material->SetTextureOffset("_MainTex", offset);
            material->SetTextureOffset("_BumpMap", offset);
        }
}

}  // namespace Game::Vehicle
