/*
 * Keeps a count of entered water volumes and the surface height of the latest one. Trigger events,
 * from the sensor's own object or passed in from outside, change the count; CheckSurface turns it
 * into the InWater flag, so the flag follows at the next check and not at the event itself.
 */
#include "game/character/sensors/WaterSensor.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "game/core/flow/GameManager.h"

namespace Game::Character {

int WaterSensor::WaterLayerNumber = -1;

void WaterSensor::Awake() {
    if (WaterLayerNumber == -1) WaterLayerNumber = Engine::LayerMask::NameToLayer("Water");
    waterHeight = defaultSurfaceHeight;
    if (!sensorCollider) sensorCollider = GetComponent<Engine::Collider>();
}

void WaterSensor::OnEnable() {
    if (DebugLog && Game::Managers::GameManager::ShowDebugs)
        Engine::Debug::Log("Сенсор воды проснулся.");
}

void WaterSensor::Init() {
    CheckSurface();
}

void WaterSensor::Reset() {
    waterTriggersCount = 0;
    lastEnteredTrigger.Reset();
    currSurfaceStatePack = {};
    waterHeight = defaultSurfaceHeight;
}

void WaterSensor::CheckSurface() {
    currSurfaceStatePack.InWater = waterTriggersCount > 0;
}

void WaterSensor::FixedUpdate() {
    CheckSurface();
}

bool WaterSensor::CountsOwnTriggers() const {
    const Engine::Collider* own = sensorCollider.Get();
    // With the collider on another object, the sensor's own events are ignored, so that one volume
    // is not counted by both routes.
    return !own || &own->GetSceneObject() == &GetSceneObject();
}

void WaterSensor::OnTriggerEnter(Engine::Collider& other) {
    if (CountsOwnTriggers()) WaterEnter(other);
}

void WaterSensor::OnTriggerExit(Engine::Collider& other) {
    if (CountsOwnTriggers()) WaterExit(other);
}

void WaterSensor::WaterEnter(Engine::Collider& other) {
    if (other.GetSceneObject().Layer() != WaterLayerNumber || lastEnteredTrigger == &other) return;
    waterHeight = other.GetTransform().Position().y;
    lastEnteredTrigger = &other;
    ++waterTriggersCount;
    if (DebugLog)
        Engine::Debug::Log("Вошел в триггер: " + std::to_string(waterTriggersCount) + " " +
                           other.GetSceneObject().Name());
}

void WaterSensor::WaterExit(Engine::Collider& other) {
    if (other.GetSceneObject().Layer() != WaterLayerNumber) return;
    // Forgetting the volume lets it count when entered again. After entering A and then B the
    // count is 2; leaving A makes it 1, so the body stays in water at B's height.
    if (lastEnteredTrigger == &other) lastEnteredTrigger.Reset();
    // An exit can still arrive after Reset has zeroed the count, which must not go negative.
    if (waterTriggersCount > 0) --waterTriggersCount;
    if (DebugLog && Game::Managers::GameManager::ShowDebugs)
        Engine::Debug::Log("Вышел из триггера: " + std::to_string(waterTriggersCount));
}

}  // namespace Game::Character
