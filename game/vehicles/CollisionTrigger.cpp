/*
 * Passes each collider that stays in the trigger, with the sensor's side, to the parent autopilot,
 * searching again each frame while none is held.
 */
#include "game/vehicles/CollisionTrigger.h"

#include "game/vehicles/Autopilot.h"

namespace Game::Vehicle {

void CollisionTrigger::Awake() {
    autopilot = GetSceneObject().GetComponentInParent<Autopilot>();
}

void CollisionTrigger::Update() {
    if (!autopilot) autopilot = GetSceneObject().GetComponentInParent<Autopilot>();
}

void CollisionTrigger::OnTriggerStay(Engine::Collider& other) {
    if (Autopilot* owner = autopilot.Get()) owner->OnSensorStay(other, SensorType);
}

}  // namespace Game::Vehicle
