// A tank: its crew climbs in through the hatch at once, unseen. It rolls on two rows of wheels
// under its tracks, read by its ride, and carries a cannon in a turning tower, mounted for each
// ride.
#pragma once

#include <vector>

#include "game/vehicles/DrivableVehicle.h"

namespace Engine {
class Renderer;
class WheelCollider;
}  // namespace Engine

namespace Game::Vehicle {

class DrivableTank : public DrivableVehicle {
public:
    // The gun controller's template, taken from the pool for each ride; optional.
    Engine::Ref<Engine::SceneObject> GunController;
    // Road-wheel models, wheel colliders, idler gears and track bones of each side, front to
    // back; the ride pairs them by index.
    std::vector<Engine::Ref<Engine::Transform>> WheelTransformLeft;
    std::vector<Engine::Ref<Engine::Transform>> WheelTransformsRight;
    std::vector<Engine::Ref<Engine::WheelCollider>> WheelCollidersLeft;
    std::vector<Engine::Ref<Engine::WheelCollider>> WheelCollidersRight;
    std::vector<Engine::Ref<Engine::Transform>> UselessGearTransformsLeft;
    std::vector<Engine::Ref<Engine::Transform>> UselessGearTransformsRight;
    std::vector<Engine::Ref<Engine::Transform>> TrackBoneTransformsLeft;
    std::vector<Engine::Ref<Engine::Transform>> TrackBoneTransformsRight;
    Engine::Ref<Engine::Renderer> TrackObjectLeft;
    Engine::Ref<Engine::Renderer> TrackObjectRight;
    Engine::Ref<Engine::Transform> ExhaustGasPoint;
    // The tower turns on its own hinge; the barrel elevates in it; the muzzle ends it.
    Engine::Ref<Engine::SceneObject> Tower;
    Engine::Ref<Engine::SceneObject> MainGun;
    Engine::Ref<Engine::SceneObject> MainGunOut;

    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
    void Drive(Game::Character::CharacterController::Player& driver) override;
    void GetOut() override;
    void DeInit() override;
    // Crushes the NPC it runs into.
    void OnCollisionSpecific(const Engine::Collision& collision) override;

    // The gun controller of this ride; null while nobody drives or without a gun.
    Engine::SceneObject* GunOfRide() const { return gunControll.Get(); }

    // The damage of a crushed NPC.
    static constexpr float CrushDamage = 100.0f;

private:
    void ReturnGun();

    Engine::Ref<Engine::SceneObject> gunControll;
};

}  // namespace Game::Vehicle
