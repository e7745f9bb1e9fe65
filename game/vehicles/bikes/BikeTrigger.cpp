/*
 * Turns a foreign collider entering the trigger into a fall, by calling DropFrom on the ride that
 * Init found above it.
 */
#include "game/vehicles/bikes/BikeTrigger.h"

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"

namespace Game::Vehicle {

int BikeTrigger::collisionSensorLayerNumber = -1;

void BikeTrigger::Awake() {
    // Looked up once and shared by all triggers through the static.
    if (collisionSensorLayerNumber == -1)
        collisionSensorLayerNumber = Engine::LayerMask::NameToLayer("CollisionSensor");
}

void BikeTrigger::Init() {
    const DrivableVehicle* body = GetComponentInParent<DrivableVehicle>();
    // Without a vehicle above, the reference is null and OnTriggerEnter does nothing.
    controller = body ? body->controller.Get() : nullptr;
}

void BikeTrigger::OnTriggerEnter(Engine::Collider& other) {
    // The search goes up through the parents, so a collider on the rider's limbs counts as the
    // player too.
    if (other.GetComponentInParent<Game::Character::CharacterController::Player>()) return;
    if (other.GetSceneObject().Layer() == collisionSensorLayerNumber) return;
    const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    VehicleController* ride = controller.Get();
    if (interactions && interactions->inVehicle && ride && ride->IsActiveAndEnabled())
        ride->DropFrom();
}

}  // namespace Game::Vehicle
