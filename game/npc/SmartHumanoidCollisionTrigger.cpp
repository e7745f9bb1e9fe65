#include "game/npc/SmartHumanoidCollisionTrigger.h"

#include "game/character/damage/HitEntity.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidController.h"

namespace Game::Enemy {

void SmartHumanoidCollisionTrigger::OnTriggerStay(Engine::Collider&) {
    if (SmartHumanoidController* controller = HumanoidController.Get())
        controller->UpdateSensorInfo(SensorType);
}

}  // namespace Game::Enemy
