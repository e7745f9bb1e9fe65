// The car's ride: motor torque on every wheel, a pull force scaled by the gear, a steering
// torque, six automatic gears with a shift lock-out, an engine sound whose pitch follows speed
// and gear, brake lights and squeal, and sparks on glancing hits. The base of the motorbike's.
//
// Fixed step: the base step (water, engine), then speed, braking, brake effects, gears, engine
// pitch, drive, steering torque, anti-roll. Frame: the steered wheels' angle.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/vehicles/VehicleController.h"

namespace Engine {
class WheelCollider;
class PhysicMaterial;
}  // namespace Engine

namespace Game::Vehicle {

class CarSpecific;
class VehicleSound;
class VehicleStatus;

class CarController : public VehicleController {
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    // Held, it locks every wheel: the hand brake.
    static constexpr const char* HandBrakeButtonName = "Jump";
    // [Units: degrees] at full axis.
    static constexpr float SteerMaxAngle = 30.0f;
    // [Units: newton metres per second of throttle] shared by all wheels.
    static constexpr float EngineTorque = 30000.0f;
    // Forward pull factor; the same number is the brake torque while braking.
    static constexpr float PullForce = 800000.0f;
    static constexpr float RotateForce = 1000.0f;
    static constexpr float StabilizationForce = 3000000.0f;
    static constexpr int GearsCount = 6;
    // [Units: newton metres] holding the car when it stops or drowns.
    static constexpr float BrakeTorque = 100.0f;
    static constexpr float normalizedImpactAngle = 0.7f;
    // [Units: metres per second] of tangential contact speed.
    static constexpr float minScratchVelocity = 3.0f;
    // Share of top speed above the fifth gear band.
    static constexpr float lastGearOverallPercentage = 0.3f;
    static constexpr float StartPitch = 0.7f;

    // Spark effect of glancing hits; optional.
    Engine::Ref<Engine::SceneObject> ScratchParticles;
    std::shared_ptr<Engine::PhysicMaterial> minFrictionMaterial;
    std::shared_ptr<Engine::PhysicMaterial> standartFrictionMaterial;

    void Init(DrivableVehicle& vehicle) override;
    void Animate(DrivableVehicle& vehicle) override;
    void DeInit(const std::function<void()>& callback) override;
    void StopVehicle(bool inMoment) override;
    void Particles(const Engine::Collision& collision) override;
    bool EnabledToExit() const override;
    void Drowning() override;
    virtual void ProceedEnginePitchSound(float throttle);
    virtual void ShiftGears(float throttle);
    virtual void BrakeEffect();

    // [Units: km/h] the top speed forwards, or backwards (half of it).
    float CalcMaxSpeed(bool isReverse) const;
    // [Units: km/h] along the body's forward axis, negative when reversing.
    float CalcSpeedKmh() const;
    // Every wheel touches the ground (true without wheels).
    bool OnGround() const;

    float Speed() const { return speed; }
    int CurrentGear() const { return currGear; }
    float SpeedToNextGear() const { return speedToNextGear; }
    float ShiftGearTimeOut() const { return shiftGearTimeOut; }
    float GearEffect() const { return gearEffect; }
    bool IsBraking() const { return isBraking; }
    bool ReducePitch() const { return reducePitch; }
    const std::vector<Engine::Ref<Engine::WheelCollider>>& Wheels() const { return wheels; }

    void Update() override;
    void FixedUpdate() override;

protected:
    void ProceedEngineSound(int id);
    void DeferredDeInit();
    void SetAllBrakes(float torque);

    float speed = 0.0f;
    Engine::Ref<CarSpecific> carSpecific;
    Engine::Ref<VehicleStatus> vehicleStatus;
    std::vector<Engine::Ref<Engine::WheelCollider>> wheels;
    std::vector<Engine::Ref<Engine::WheelCollider>> steerWheels;
    std::function<void()> deInitAction;
    Engine::Ref<VehicleSound> vehicleSound;
    int currGear = 0;
    float speedToNextGear = 0.0f;
    float gearEffect = 1.0f;
    float shiftGearTimer = 0.0f;
    float shiftGearTimeOut = 0.9f;
    float averageSpeed = 0.0f;
    bool reducePitch = false;
    bool isBraking = false;
    bool inited = false;
};

}  // namespace Game::Vehicle
