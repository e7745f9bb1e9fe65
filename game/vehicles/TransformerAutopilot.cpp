/*
 * Stops the car, takes a robot from the pool at the car's place, sets it on the player and sends
 * its own object back to the pool. The robot outlives this step, so two links remain: a death
 * callback into this autopilot, which ChangeDropedCopKillEvent cuts, and a before-return event
 * that frees the traffic slot.
 */
#include "game/vehicles/TransformerAutopilot.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/interactions/Transformer.h"
#include "game/character/player/Player.h"
#include "game/character/sensors/CharacterWaterSensor.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/traffic/TrafficManager.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/DrivableVehicle.h"

namespace Game::Vehicle {

namespace {

using Game::Character::CharacterController::HitEntity;

// Turns the exception thrown when there is no traffic manager into null, so that callers can
// simply skip the slot counting.
Game::Traffic::TrafficManager* Traffic() {
    try {
        return &Game::Traffic::TrafficManager::Instance();
    } catch (const Game::GameException&) {
        return nullptr;
    }
}

}  // namespace

void TransformerAutopilot::DropPassangers() {
    DriverExit = true;
    Engine::Rigidbody* body = rootBody.Get();
    // Only a body driven by physics has its velocity cleared; a kinematic one is left as it is.
    if (body && !body->IsKinematic()) body->SetVelocity(Engine::Vector3{0.0f});
    isWorking = false;
    BrakeAndStop();
    DrivableVehicle* vehicle = drivableVehicle.Get();
    const auto* marker = vehicle ? vehicle->GetComponent<CarTransformer>() : nullptr;
    // Without a vehicle, marker or prefab there is no robot, and the car just stops and goes back
    // to the pool.
    Engine::SceneObject* prefab = marker ? marker->NPCRobotPrefab.Get() : nullptr;
    PoolManager& pool = PoolManager::Instance();
    Engine::SceneObject* robot = prefab
                                     ? pool.GetFromPool(*prefab, vehicle->GetTransform().Position(),
                                                        vehicle->GetTransform().Rotation())
                                     : nullptr;
    if (robot) {
        transformer = robot;
        // Captures nothing of this autopilot, which is returned to the pool before the robot is.
        // The slot freed here is the one taken further down, so the two calls must stay paired.
        pool.AddBeforeReturnEvent(robot, [](Engine::SceneObject& o) {
            if (Game::Traffic::TrafficManager* traffic = Traffic())
                traffic->FreeTransformerVehicleSlot();
            if (auto* morph = o.GetComponent<Game::Character::Transformer>()) morph->DeInit();
        });
        // AddUnique keeps a single entry if the robot already carries this callback.
        if (auto* entity = robot->GetComponent<HitEntity>())
            entity->DiedEvent.AddUnique(
                Engine::Callback<>::Of(this, &TransformerAutopilot::DropedCopKillEvent));
        auto* npc = robot->GetComponent<Game::Enemy::BaseNPC>();
        // A robot from the pool may have been in water in its previous use, so the sensor starts
        // afresh.
        if (npc && npc->WaterSensor) npc->WaterSensor->Reset();
        HitEntity* player = nullptr;
        if (auto* interactions = Game::Character::PlayerInteractionsManager::Instance())
            player = interactions->Player();
        // Fighting: the player is its target.
        if (npc)
            if (auto* smart = dynamic_cast<Game::Enemy::SmartHumanoidController*>(
                    npc->ChangeController(Game::Enemy::BaseNPC::NPCControllerType::Smart))) {
                // Without a player the robot gets no target, but its way back to dummy logic is
                // still set up.
                if (player) smart->AddTarget(player);
                smart->InitBackToDummyLogic();
            }
        // The robot turns out of this very car, which goes back to the pool with it.
        if (auto* morph = robot->GetComponent<Game::Character::Transformer>()) {
            // The robot has to start in car form before it is told to transform.
            morph->Init(Game::Character::TransformerForm::Car);
            if (vehicle) morph->Transform(&vehicle->GetSceneObject(), player);
        }
        if (Game::Traffic::TrafficManager* traffic = Traffic())
            traffic->TakeTransformerVehicleSlot();
    }
    // Comes last and runs with or without a robot, since the steps above still use the car.
    pool.ReturnToPool(&GetSceneObject());
}

// Only sets a flag, so it can run in the middle of the robot's death event.
void TransformerAutopilot::DropedCopKillEvent() {
    DriverWasKilled = true;
}

// Builds the same object and method pair that was registered, which is how the entry is found.
// Does nothing when the robot no longer exists or no robot ever came out.
void TransformerAutopilot::ChangeDropedCopKillEvent() {
    if (Engine::SceneObject* robot = transformer.Get())
        if (auto* entity = robot->GetComponent<HitEntity>())
            entity->DiedEvent.Remove(
                Engine::Callback<>::Of(this, &TransformerAutopilot::DropedCopKillEvent));
}

}  // namespace Game::Vehicle
