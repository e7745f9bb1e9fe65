/*
 * Runs a countdown that contact with the trigger refills and each frame drains by its delta time.
 */
#include "game/npc/DummyNPCSensor.h"

#include "engine/core/Time.h"

namespace Game::Enemy {

void DummyNPCSensor::Update() {
    if (counter > 0.0f) counter -= Engine::Time::DeltaTime();
}

void DummyNPCSensor::OnTriggerStay(Engine::Collider&) {
    counter = HoldTime;
}

}  // namespace Game::Enemy
