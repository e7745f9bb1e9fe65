// The seated NPC driver of a traffic or police vehicle: a light posed model in the seat and a hit
// box that lets shots reach the driver. Only when the driver has to leave (the hero steals the
// car, the car stops to fight, the rider is knocked off, the car sinks) does it take a full NPC
// from the pool, carry the health over and hand the NPC to a fight or to a ragdoll.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {
class DriverStatus;
class HumanoidStatusNPC;
}  // namespace Game::Enemy

namespace Game::Vehicle {

class DrivableVehicle;

class DummyDriver : public Engine::Component {
public:
    // [Units: seconds] a dead driver's body takes to slump out of the door.
    static constexpr float CorpseFallAnimationLength = 1.7f;
    static constexpr float GetOutAlarmRange = 20.0f;
    // [Units: newtons] the push on a thrown-out driver's hips, times the direction.
    static constexpr float DropForce = 20000.0f;

    // Template of the seated model: a skeleton whose root has "metarig" with "hips" below.
    Engine::Ref<Engine::SceneObject> DriverModel;
    // Template of the NPC (a BaseNPC with its status) that steps out.
    Engine::Ref<Engine::SceneObject> DriverNPC;
    // Template of the hit box, carrying a DriverStatus.
    Engine::Ref<Engine::SceneObject> DriverVehStatusPrefab;
    // [Units: seconds] the forced exit takes the vehicle model's own length instead.
    float forceGetOutAnimationLength = 3.0f;
    // [Units: seconds] of a living driver's ordinary exit.
    float getOutAnimationLength = 2.8f;
    bool DriverDead = false;
    // The health of the current hit box.
    Engine::Ref<Game::Enemy::DriverStatus> DriverStatus;
    // Called once when the driver has left the vehicle, then cleared.
    std::function<void()> DummyExitEvent;

    // A seated model sits in the vehicle.
    bool HaveDriver() const { return static_cast<bool>(initedDriverModel); }
    bool DriverOnVehicle() const { return driverOnVehicle; }
    // The status of the NPC that left the vehicle.
    Game::Enemy::HumanoidStatusNPC* InitedStatusNPC() const;
    DrivableVehicle* Vehicle() const { return localDrivableVehicle.Get(); }
    Engine::SceneObject* SeatedModel() const { return initedDriverModel.Get(); }

    // Seats a posed model and its hit box in the vehicle.
    void InitDriver(DrivableVehicle& vehicle);
    // Returns the model and the hit box to the pool.
    void DeInitDriver();
    // Sends the vehicle's traffic driver back; the traffic has no driver of its own yet.
    void DeInitTrafficDriver() {}
    // Shot dead at the wheel: the dead pose, and the vehicle stops.
    void DriverDie();
    // The driver gets out (forced: pulled out by a thief) as an NPC that fights, or as a
    // ragdoll; once only.
    void InitOutOfVehicle(bool force, Game::Character::CharacterController::HitEntity* disturber,
                          bool isReplaceOnRagdoll);
    // The driver is thrown out as a ragdoll at once, pushed along the direction.
    void DropRagdoll(Game::Character::CharacterController::HitEntity* disturber,
                     const Engine::Vector3& direction, bool canWakeUp, bool isOnWater,
                     float waterHight);

    // Poses the model's bones after the ideal's, bone by bone by name.
    static void CopyTransformRecurse(const Engine::Transform* ideal, Engine::Transform* model);

private:
    Engine::Routine GetOut(bool force,
                           Engine::Ref<Game::Character::CharacterController::HitEntity> disturber,
                           bool isReplaceOnRagdoll);
    // The full NPC that takes the seated model's place, its status and its health carried over.
    Engine::SceneObject* TakeNpc();
    // The end of every way out: the vehicle stops and the driver object goes back to the pool.
    void Leave();
    void ReturnSelf();

    Engine::Ref<Engine::Transform> driverIdeal;
    Engine::Ref<Engine::SceneObject> initedDriverModel;
    Engine::Ref<Engine::SceneObject> driverStatusGO;
    Engine::Ref<DrivableVehicle> localDrivableVehicle;
    Engine::Ref<Game::Enemy::HumanoidStatusNPC> initedStatusNpc;
    bool driverOnVehicle = false;
};

}  // namespace Game::Vehicle
