// The walking mech: boarded at once like the tank; it stands upright while driven.
#pragma once

#include "game/vehicles/DrivableVehicle.h"

namespace Game::Mech {

class DrivableMech : public Game::Vehicle::DrivableVehicle {
public:
    // The gun mounts.
    Engine::Ref<Engine::Transform> LasergunPoint1;
    Engine::Ref<Engine::Transform> LasergunPoint2;
    Engine::Ref<Engine::Transform> LauncherPoint1;

    Game::Vehicle::VehicleType GetVehicleType() const override {
        return Game::Vehicle::VehicleType::Mech;
    }
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
    void Init() override;
    void DeInit() override;
    void FreezeRotation(bool freeze);
    void Drive(Game::Character::CharacterController::Player& driver) override;
    void GetOut() override;
};

}  // namespace Game::Mech
