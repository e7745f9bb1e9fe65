/*
 * Stateless helpers that work on the vehicle, body, trigger or rider passed in. They read wheels
 * and stats from the vehicle and the driver, and write the results into the caller's references or
 * straight into the bodies.
 */
#include "game/vehicles/bikes/TwoWheelers.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/player/Player.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/bikes/BikeTrigger.h"

namespace Game::Vehicle::TwoWheelers {

void FindWheels(const DrivableVehicle& vehicle, Engine::Ref<Engine::WheelCollider>& front,
                Engine::Ref<Engine::WheelCollider>& rear) {
    // Both references are emptied first, so a vehicle without steered wheels ends with a null
    // front wheel instead of one from an earlier search.
    front.Reset();
    rear.Reset();
    if (const auto* steering = vehicle.GetComponentInChildren<SteeringWheels>(true))
        if (!steering->Wheels.empty()) front = steering->Wheels.front();
    // Each match overwrites the one before, so the last wheel that is not the front one stays.
    // With wheels A (steered), B and C, the rear wheel is C.
    for (Engine::WheelCollider* wheel :
         vehicle.GetComponentsInChildren<Engine::WheelCollider>(true))
        if (wheel != front.Get()) rear = wheel;
}

float DriverStat(const Game::Character::CharacterController::Player* driver, StatsList stat) {
    // The fallback of 1 leaves a value multiplied by the stat unchanged.
    if (!driver) return 1.0f;
    const auto* entry = driver->stats.upgradeValues.GetStatMas(stat);
    return entry ? entry->ActualValue() : 1.0f;
}

void SetRoll(const Engine::Component& controller, Engine::Rigidbody* body, float roll) {
    const Engine::Vector3 e =
        Engine::Quat::EulerAngles(body ? body->Rotation() : controller.GetTransform().Rotation());
    const Engine::Quaternion q = Engine::Quat::Euler(e.x, e.y, roll);
    if (body) {
        // Body and transform are written together, so both hold the new rotation at once.
        body->SetRotation(q);
        body->GetTransform().SetRotation(q);
    }
}

void ArmTrigger(BikeTrigger* trigger, bool on) {
    if (!trigger) return;
    // The object is switched before Init, so a starting ride initialises a trigger that is already
    // on.
    trigger->GetSceneObject().SetActive(on);
    if (on) trigger->Init();
}

void ThrowRider(Game::Character::CharacterController::Player& rider,
                const Engine::Vector3& velocity) {
    Engine::SceneObject* ragdoll = nullptr;
    rider.ReplaceOnRagdoll(true, ragdoll, false);
    if (!ragdoll) return;
    Engine::Transform& t = ragdoll->GetTransform();
    const Engine::Vector3 e = Engine::Quat::EulerAngles(t.Rotation());
    t.SetRotation(Engine::Quat::Euler(e.x, e.y, 0.0f));
    // All parts get the same velocity, so the ragdoll starts off moving as a whole.
    for (Engine::Rigidbody* part : ragdoll->GetComponentsInChildren<Engine::Rigidbody>())
        part->SetVelocity(velocity);
}

}  // namespace Game::Vehicle::TwoWheelers
