// The bicycle's ride: pedalling on the rear wheel costs the rider's stamina, the front wheel
// steers, the bike jumps and lifts its front, stays upright while a wheel is on the ground, and
// throws its rider off on hard hits.
//
// Frame: inputs, stamina, lean, drive, brakes. After the frame: roll held at 0 on the ground.
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "game/vehicles/VehicleController.h"

namespace Engine {
class WheelCollider;
}

namespace Game::Vehicle {

class BikeController : public VehicleController {
public:
    static constexpr const char* HorizontalAxe = "Horizontal";
    static constexpr const char* VerticalAxe = "Vertical";
    static constexpr const char* LeanAxe = "Lean";
    static constexpr const char* JumpButton = "Jump";
    // [Units: kg] while ridden.
    static constexpr float BikeMass = 500.0f;
    // [Units: metres per second] an impact that throws the rider off.
    static constexpr float DropSpeed = 14.8f;
    // [Units: seconds] from the hit to the rider's fall.
    static constexpr float DropFromTimeOut = 0.05f;
    // [Units: stamina per second of pedalling, stamina per jump]
    static constexpr float StaminaPerSecond = 1.0f;
    static constexpr float StaminaPerJump = 3.0f;
    // [Units: newtons] straight up, for one step.
    static constexpr float jumpForce = 160000.0f;
    // [Units: stamina] at or below which the rider cannot pedal forwards.
    static constexpr float MinStaminaToPedal = 10.0f;

    Engine::Ref<Engine::WheelCollider> FrontWheelCollider;
    Engine::Ref<Engine::WheelCollider> RearWheelCollider;
    // [Units: newton metres] on the rear wheel at full pedalling.
    float EngineTorque = 1500.0f;
    // Not used in riding.
    float MaxEngineRPM = 6000.0f;
    float MinEngineRPM = 1000.0f;
    // [Units: degrees] front wheel lock.
    float SteerAngle = 40.0f;
    // [Units: km/h] forwards; the top speed is the body's times the driver's stat.
    float Speed = 0.0f;
    float maxSpeed = 180.0f;
    // [Units: newton metres] full brake torque.
    float Brake = 2500.0f;
    float MotorInput = 0.0f;
    bool brakingNow = false;
    float steerInput = 0.0f;
    // No input: until seated, and after a crash.
    bool crashed = false;
    bool reversing = false;
    Engine::Ref<DrivableVehicle> mainDrivableVehicle;
    float leanInput = 0.0f;

    Game::Vehicle::VehicleType GetVehicleType() const override {
        return Game::Vehicle::VehicleType::Bicycle;
    }
    void Init(DrivableVehicle& vehicle) override;
    void DeInit(const std::function<void()>& callback) override;
    void DropFrom() override;
    // A collision of the bicycle at this impact speed.
    void DropFromSpeed(float relativeSpeed);
    // Some wheel touches the ground.
    bool AnyWheelGrounded() const;

    void Update() override;
    void LateUpdate() override;

private:
    void Jump();
    Engine::Routine DropFromRoutine();
};

}  // namespace Game::Vehicle
