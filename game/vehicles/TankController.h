// The tank's ride: two rows of wheels driven as tracks (opposite torques turn it on the spot),
// a speed limit, track brakes, road wheels, idler gears and track bones drawn on the ground,
// scrolling tracks, an engine sound that follows the revolutions and the sticks, exhaust and
// skid effects.
//
// Fixed step: the base step (water, engine), then idler gears, motor torques and the turn,
// brakes, the inputs for the next step, engine sound, effects. Frame: wheels, bones, tracks.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/VehicleController.h"

namespace Engine {
class Renderer;
class WheelCollider;
}  // namespace Engine

namespace Game::Vehicle {

class TankController : public VehicleController {
public:
    static constexpr const char* HorizontalAxe = "Horizontal";
    static constexpr const char* VerticalAxe = "Vertical";
    // [Units: radians per second] the body turns no faster.
    static constexpr float MaxAngularVelocity = 5.0f;
    // Degrees a wheel turns per revolution-per-minute and second.
    static constexpr float RpmMultipler = 6.0f;
    static constexpr float OffsetReducer = 1000.0f;
    // [Units: revolutions per minute] a wheel above it gets no motor torque.
    static constexpr float MaxWheelRpm = 1000.0f;
    static constexpr float SmoothBrakeTorqueReducer = 5.0f;
    // [Units: display speed] below which a coasting tank brakes gently.
    static constexpr float SmoothBrakeSpeed = 25.0f;
    // [Units: revolutions per minute] of the first wheel, forwards, above which throttle back
    // brakes; below it throttle back reverses.
    static constexpr float MinSpeedToHardBrake = 50.0f;
    static constexpr float SpeedToReversing = 50.0f;
    static constexpr float AccelerationReducer = 10.0f;
    // Display speed per metre per second.
    static constexpr float ToShowSpeedMultipler = 3.0f;
    static constexpr float EngineRpmMultipler = 5.0f;
    // [Units: display speed] above which grounded wheels throw up dirt.
    static constexpr float SmokeInitMinSpeed = 25.0f;
    // [Units: display speed] below which the exhaust idles.
    static constexpr float NormalExhaustMaxSpeed = 15.0f;
    static constexpr float DeInitBrakeMultipler = 10.0f;
    // [Units: revolutions per minute] both first wheels rolling back faster than this swap the
    // steering.
    static constexpr float MoveDownRpm = -10.0f;
    // [Units: display speed] reversing pulls only below it.
    static constexpr float MaxReverseSpeed = 30.0f;

    // [Units: metres] a track bone's height above the wheel's ground contact.
    float TrackOffset = 0.05f;
    float TrackScrollSpeedMultipler = 1.0f;
    // Motor torque factor by display speed; 1 without keys.
    Engine::AnimationCurve EngineTorqueCurve;
    // [Units: newton metres]
    float EngineTorque = 250.0f;
    float BrakeTorque = 250.0f;
    // [Units: revolutions per minute]
    float MinEngineRPM = 1000.0f;
    float MaxEngineRPM = 5000.0f;
    // [Units: display speed] replaced at the ride's start by the tank's own top speed.
    float MaxSpeed = 80.0f;
    // [Units: radians per second squared] turning acceleration at full stick.
    float SteerTorque = 3.0f;
    Engine::Ref<Engine::AudioSource> EngineRunningAudioSource;
    Engine::AudioClipPtr EngineRunningAudioClip;
    // Effect templates: dirt under each wheel, the idle and the working exhaust; optional.
    Engine::Ref<Engine::SceneObject> WheelSlipPrefab;
    Engine::Ref<Engine::SceneObject> NormalExhaustGas;
    Engine::Ref<Engine::SceneObject> HeavyExhaustGas;

    Game::Vehicle::VehicleType GetVehicleType() const override {
        return Game::Vehicle::VehicleType::Tank;
    }
    void Init(DrivableVehicle& vehicle) override;
    void DeInit(const std::function<void()>& callback) override;
    void Drowning() override;
    void DisableEngine() override;

    void FixedUpdate() override;
    void Update() override;

    // [Units: display speed, |velocity| x 3]
    float Speed() const { return speed; }
    bool Reversing() const { return reversing; }
    float EngineRPM() const { return engineRPM; }
    float MotorInput() const { return motorInput; }
    float SteerInput() const { return steerInput; }
    float CurrentVolume() const { return currentVolume; }
    const std::vector<Engine::Ref<Engine::WheelCollider>>& AllWheelColliders() const {
        return allWheelColliders;
    }
    // This ride's effects; null or empty while they are off.
    Engine::ParticleSystem* NormalExhaust() const { return initedNormalExhaustGas.Get(); }
    Engine::ParticleSystem* HeavyExhaust() const { return initedHeavyExhaustGas.Get(); }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& WheelParticles() const {
        return wheelParticles;
    }

private:
    using Wheels = std::vector<Engine::Ref<Engine::WheelCollider>>;
    using Models = std::vector<Engine::Ref<Engine::Transform>>;

    // One side of the tracks, as the tank lists them.
    struct Side {
        Models wheelModels;
        Wheels colliders;
        Models gears;
        Models bones;
        Engine::Ref<Engine::Renderer> track;
        std::vector<float> rotation;
        // The accumulated angle of the side's middle wheel, degrees.
        float MiddleAngle() const;
    };

    void DriveTracks();
    void Brakes();
    void ReadInputs();
    void EngineSound();
    void Effects();
    void TurnGears(const Side& side);
    void PlaceWheels(Side& side, float dt);
    void ReturnEffects();
    void SetAllBrakes(float torque);
    // The first wheel of a side spinning, revolutions per minute; 0 without one.
    float FirstRpm(const Side& side) const;

    Side left;
    Side right;
    Wheels allWheelColliders;
    Engine::Ref<Engine::Transform> exhaustGasPoint;
    bool reversing = false;
    float speed = 0.0f;
    float acceleration = 0.0f;
    float lastVelocity = 0.0f;
    float engineRPM = 0.0f;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
    float currentVolume = 1.0f;
    std::vector<Engine::Ref<Engine::ParticleSystem>> wheelParticles;
    Engine::Ref<Engine::ParticleSystem> initedNormalExhaustGas;
    Engine::Ref<Engine::ParticleSystem> initedHeavyExhaustGas;
};

}  // namespace Game::Vehicle
