// A car: on the ground while a wheel touches it; it can't be entered while its door is locked
// or while it lies deep in water.
#pragma once

#include <vector>

#include "game/vehicles/DrivableVehicle.h"

namespace Engine {
class WheelCollider;
}

namespace Game::Vehicle {

class DrivableCar : public DrivableVehicle {
public:
    bool HasEnterAnim = true;
    bool HasExitAnim = true;

    VehicleType GetVehicleType() const override { return VehicleType::Car; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool IsAbleToEnter() const override {
        return !whileDoorOpenLock && DrivableVehicle::IsAbleToEnter() && !DeepInWater;
    }

    // Plays the door's animation on a model data instance of its own; the car can't be entered
    // for the first half of it.
    void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) override;
    void Drive(Game::Character::CharacterController::Player& driver) override;
    // Leans against the roll by how far each wheel's spring is pressed, while a wheel touches.
    void ApplyStabilization(float force) override;
    void DeInit() override;
    void Awake() override;
    void FixedUpdate() override;

protected:
    Engine::Routine ReturnToPoolVehicleSpecific(float timeDelay);
    void ReturnDoorInstance();

    // The door animation's model data instance while it plays.
    Engine::Ref<VehicleSpecific> vehicleSpecific;
    bool whileDoorOpenLock = false;
    std::vector<Engine::Ref<Engine::WheelCollider>> wheels;
};

// The robot's car form: entered and left at once by the transformation, its health the robot's.
class DrivableCarForTransformer : public DrivableCar {
public:
    // [Units: health per second] a player driver loses under the world's floor.
    static constexpr float DamagePerDrow = 10.0f;
    // [Units: metres]
    static constexpr float waterDepth = -14.0f;

    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return true; }
    bool IsAbleToEnter() const override { return true; }

    void Init() override;
    void FixedUpdate() override;
};

}  // namespace Game::Vehicle
