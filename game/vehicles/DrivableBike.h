// A bicycle: its rider sits on its own seat skeleton, with no door animations.
#pragma once

#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/bikes/BikeTrigger.h"

namespace Game::Vehicle {

class DrivableBike : public DrivableVehicle {
public:
    // The bicycle's own rider skeleton.
    Engine::Ref<Engine::Transform> metarig;
    // Throws the rider off when something runs into him; armed while ridden.
    Engine::Ref<Game::Vehicle::BikeTrigger> BikeTrigger;

    VehicleType GetVehicleType() const override { return VehicleType::Bicycle; }
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return true; }
    // The body's set-up is not run for bicycles.
    void Init() override {}
    void Drive(Game::Character::CharacterController::Player& driver) override;
    void GetOut() override;
    // A bicycle takes no collision damage and makes no collision sounds; a crash only throws
    // its rider, which is the rider's controller's business.
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

}  // namespace Game::Vehicle
