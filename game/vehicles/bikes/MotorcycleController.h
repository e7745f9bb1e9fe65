// The motorbike's ride, over the car's gears, engine pitch, brake lights and sparks: driven once
// a frame through the rear wheel, steered through the front one with a lock that shrinks with
// speed, leaned into curves by its roll, pitched by the "Lean" axis, and throwing its rider off
// on a hard hit.
//
// Frame: inputs, stamina, drive, gears and pitch, brakes, brake effects. Fixed step: the pitch
// torque only. After the frame: the lean.
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "game/vehicles/CarController.h"

namespace Game::Vehicle {

class MotorcycleSpecific;
class SimpleWheelController;

class MotorcycleController : public CarController {
public:
    static constexpr const char* HorizontalAxe = "Horizontal";
    static constexpr const char* VerticalAxe = "Vertical";
    static constexpr const char* LeanAxe = "Lean";
    // [Units: kg] while ridden.
    static constexpr float BikeMass = 500.0f;
    // [Units: metres per second] an impact that throws the rider off.
    static constexpr float DropSpeed = 15.0f;
    static constexpr float DropFromTimeOut = 0.05f;
    // The lean's and the steering's response.
    static constexpr float LeanRate = 4.0f;
    static constexpr float SteerSpeedRate = 0.25f;

    Engine::Ref<Engine::WheelCollider> FrontWheelCollider;
    Engine::Ref<Engine::WheelCollider> RearWheelCollider;
    // [Units: newton metres] on the rear wheel at full throttle.
    float EngineTorque = 1500.0f;
    // Not used in riding.
    float MaxEngineRPM = 6000.0f;
    float MinEngineRPM = 1000.0f;
    // [Units: degrees] front wheel lock at a standstill.
    float SteerAngle = 40.0f;
    // [Units: km/h] the body's top speed times the driver's stat.
    float maxSpeed = 180.0f;
    // Brake torque and the factor of the brake force.
    float Brake = 2500.0f;
    float MotorInput = 0.0f;
    float steerInput = 0.0f;
    float leanInput = 0.0f;
    bool reversing = false;
    Engine::Ref<DrivableVehicle> mainDrivableVehicle;
    Engine::Ref<Engine::Transform> helm;
    Engine::Vector3 helmStartRotation{0.0f};
    Engine::Ref<MotorcycleSpecific> motorcycleSpecific;
    float helmAngleMultiplier = 1.0f;
    // [Units: degrees]
    float leanAngle = 0.0f;
    Engine::Ref<SimpleWheelController> FrontWheelController;
    Engine::Ref<SimpleWheelController> RearWheelController;

    Game::Vehicle::VehicleType GetVehicleType() const override {
        return Game::Vehicle::VehicleType::Motorbike;
    }
    void Init(DrivableVehicle& vehicle) override;
    void DeInit(const std::function<void()>& callback) override;
    void DropFrom() override;
    // A collision of the motorbike at this impact speed.
    void DropFromSpeed(float relativeSpeed);
    bool AnyWheelGrounded() const;
    // [Units: degrees] the front wheel's steering angle this frame.
    float FrontSteerAngle() const;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    Engine::Routine BindRiderBones(float delay);
    Engine::Routine DropFromRoutine();
    void ResetWheels();
};

}  // namespace Game::Vehicle
