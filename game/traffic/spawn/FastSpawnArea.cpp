/*
 * Every zone stamps one shared time while the player touches it, and PlayerInArea tests that
 * stamp's age: with dt at 1, a stamp of 12.0 counts until just before 13.0.
 */
#include "game/traffic/spawn/FastSpawnArea.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

float FastSpawnArea::lastTimeTriggerStay = 0.0f;

bool FastSpawnArea::PlayerInArea() {
    if (lastTimeTriggerStay == 0.0f) return false;
    return Engine::Time::GetTime() - lastTimeTriggerStay < dt;
}

void FastSpawnArea::OnTriggerStay(Engine::Collider& other) {
    if (DebugLog) Engine::Debug::Log(other.Name());
    if (!other.CompareTag("Player")) return;
    if (DebugLog) Engine::Debug::Log("Игрок в зоне.");
    lastTimeTriggerStay = Engine::Time::GetTime();
}
