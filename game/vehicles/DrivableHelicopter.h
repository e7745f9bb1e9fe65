// A helicopter: grounded unless its controller reports it in the air; nobody boards it in water.
#pragma once

#include <vector>

#include "game/vehicles/DrivableVehicle.h"

namespace Engine {
class AudioSource;
}

namespace Game::Vehicle {

class DrivableHelicopter : public DrivableVehicle {
public:
    // The guns' controller template, taken from the pool for each ride; optional.
    Engine::Ref<Engine::SceneObject> GunController;
    // Where the minigun sits and where the rockets leave from, in turn.
    Engine::Ref<Engine::Transform> MinigunPoint;
    std::vector<Engine::Ref<Engine::Transform>> RocketsPoints;
    // The main rotor turns about its own up axis, the tail rotor about its own x axis.
    Engine::Ref<Engine::Transform> BigBlade;
    Engine::Ref<Engine::Transform> SmallBlade;
    // Obstacles beside the body's own while the player walks to it (the tail).
    Engine::Ref<Engine::SceneObject> AdditionalObstacles;
    // The drag the body has at full blade speed.
    float RigidbodyMaxDrag = 1.0f;
    // [Units: degrees per fixed step] set by the helicopter controller; runs down by one a
    // second after the ride.
    float CurrentBladesRotateSpeed = 0.0f;

    VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    // True unless a helicopter controller flies it off the ground.
    bool IsGrounded() const;
    // The blade speed of the controller template, 0 when it flies no helicopter.
    float MaxBladeRotateSpeed() const { return maxBladeRotateSpeed; }

    void Drive(Game::Character::CharacterController::Player& driver) override;
    void GetOut() override;
    void DeInit() override;
    // The guns of this ride; null while nobody drives or without guns.
    Engine::SceneObject* GunOfRide() const { return gunControllerLocal.Get(); }
    // The empty helicopter's tip-over after a ride that ended in the air.
    void ScheduleEvacuation(Engine::Routine routine);

    bool AddObstacle() override;
    void RemoveObstacle() override;
    void Awake() override;
    void Init() override;
    void FixedUpdate() override;

private:
    float maxBladeRotateSpeed = 0.0f;
    // The blades' sound: the first audio source among the children.
    Engine::Ref<Engine::AudioSource> bladesAudioSource;
    Engine::RoutineHandle evacuation;
    Engine::Ref<Engine::SceneObject> gunControllerLocal;

    void ReturnGuns();
};

}  // namespace Game::Vehicle
