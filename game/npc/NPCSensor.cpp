/*
 * Feeds a combat NPC's controller with targets as colliders enter and leave the trigger. Both
 * handlers go through Controller(), so nothing is recorded until the controller is set up. On
 * entry a collider is looked up first as a HitEntity and then as part of a vehicle; on exit only
 * the HitEntity is taken off.
 */
#include "game/npc/NPCSensor.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "game/character/damage/HitEntity.h"
#include "game/core/flow/GameManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Enemy {

using Game::Character::CharacterController::HitEntity;

SmartHumanoidController* NPCSensor::Controller() const {
    SmartHumanoidController* c = SmartNpcController.Get();
    return c && c->IsInited() ? c : nullptr;
}

void NPCSensor::OnTriggerEnter(Engine::Collider& other) {
    SmartHumanoidController* controller = Controller();
    if (!controller) return;
    // The collider may belong to a limb or a body part, so the entity is searched for up the
    // hierarchy.
    if (auto* entity = other.GetSceneObject().GetComponentInParent<HitEntity>())
        controller->AddTarget(entity, false);
    auto* vehicle = other.GetSceneObject().GetComponentInParent<Game::Vehicle::DrivableVehicle>();
    if (!vehicle) return;
    if (DriverStatus* driver = vehicle->CurrentDriver.Get()) {
        // A driver the body shields is fought through the vehicle itself.
        if (vehicle->DriverIsVulnerable())
            controller->AddTarget(driver, true);
        else
            controller->AddTarget(vehicle->GetVehicleStatus(), false);
    }
    // This comes on top of the offers above and covers empty vehicles too. A vehicle whose driver
    // is shielded is thus offered twice, first with false and then with true.
    if (controller->VehiclesAsTargets) {
        Game::Vehicle::VehicleStatus* status = vehicle->GetVehicleStatus();
        if (status)
            controller->AddTarget(status, true);
        else if (DebugLog && Game::Managers::GameManager::ShowDebugs)
            Engine::Debug::Log("NPCSensor: vehicle '" + vehicle->GetSceneObject().Name() +
                               "' has no status to aim at");
    }
}

void NPCSensor::OnTriggerExit(Engine::Collider& other) {
    SmartHumanoidController* controller = Controller();
    if (!controller) return;
    auto* entity = other.GetSceneObject().GetComponentInParent<HitEntity>();
    if (!entity) return;
    controller->RemoveTarget(entity, true);
    if (DebugLog && Game::Managers::GameManager::ShowDebugs)
        Engine::Debug::Log("NPCSensor: '" + entity->GetSceneObject().Name() + "' left");
}

}  // namespace Game::Enemy
