// The walking mech: boarded at once like the tank; it stands upright while driven, walks by its
// animation, and carries laser guns and a missile launcher mounted for each ride.
#pragma once

#include "game/vehicles/DrivableVehicle.h"

namespace Engine {
class CapsuleCollider;
}

namespace Game::Mech {

class MechAnimationController;

class DrivableMech : public Game::Vehicle::DrivableVehicle {
public:
    // The gun controller's template, taken from the pool for each ride; optional.
    Engine::Ref<Engine::SceneObject> GunControllerPrefab;
    Engine::Ref<MechAnimationController> AnimationController;
    Engine::Ref<Engine::CapsuleCollider> mainCollider;
    // The spider's upper part, turned against the view by its ride.
    Engine::Ref<Engine::Transform> rotatedPart;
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

    // The gun controller of this ride; null while nobody drives or without a gun.
    Engine::SceneObject* GunController() const { return gunControll.Get(); }
    // Whether the ride's gun lets the mech shoot along the direction; true without a gun.
    bool DirectionPermittedForShooting(const Engine::Vector3& direction) const;

private:
    void ReturnGun();

    Engine::Ref<Engine::SceneObject> gunControll;
};

}  // namespace Game::Mech
