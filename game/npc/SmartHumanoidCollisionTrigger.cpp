#include "game/npc/SmartHumanoidCollisionTrigger.h"

#include "engine/physics/Collider.h"
#include "game/character/damage/HitEntity.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidController.h"

namespace Game::Enemy {

void SmartHumanoidCollisionTrigger::OnTriggerStay(Engine::Collider& other) {
    SmartHumanoidController* controller = HumanoidController.Get();
    if (!controller) return;
    // Other sensors are no obstacle, and neither is the NPC's own body.
    if (other.IsTrigger()) return;
    if (const BaseNPC* npc = controller->CurrentControlledNpc())
        if (other.GetTransform().IsChildOf(npc->GetTransform())) return;
    controller->UpdateSensorInfo(SensorType);
}

}  // namespace Game::Enemy
