#include "game/npc/SmartHumanoidController.h"

#include <algorithm>

#include "game/character/factions/FactionsManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"

namespace Game::Enemy {

using Game::Character::CharacterController::FactionsManager;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Relations;

void SmartHumanoidController::AddTarget(HitEntity* target, bool secondary) {
    if (!IsInited() || !target) return;
    BaseNPC* npc = CurrentControlledNpc();
    const BaseStatusNPC* own = npc ? npc->StatusNpc.Get() : nullptr;
    if (!own || target == own) return;
    if (target->GetTransform().IsChildOf(npc->GetTransform())) return;
    if (FactionsManager::Instance().GetRelations(own->Faction, target->Faction) ==
        Relations::Friendly)
        return;
    auto& list = secondary ? secondaryTargets : primaryTargets;
    if (std::find(list.begin(), list.end(), target) == list.end()) list.emplace_back(target);
}

void SmartHumanoidController::Init(BaseNPC& controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    primaryTargets.clear();
    secondaryTargets.clear();
    backToDummyLogic = false;
    dummyLogicSet = false;
    targetSearchDelay = 0.0f;
}

void SmartHumanoidController::DeInit() {
    if (BaseNPC* npc = CurrentControlledNpc())
        if (BaseStatusNPC* status = npc->StatusNpc.Get())
            status->OnHitEvent.Remove(
                Engine::Callback<Game::Character::CharacterController::HitEntity*>::Of(
                    this, &SmartHumanoidController::OnHealthHit));
    primaryTargets.clear();
    secondaryTargets.clear();
    BaseControllerNPC::DeInit();
}

void SmartHumanoidController::InitBackToDummyLogic() {
    if (!IsInited() || dummyLogicSet) return;
    dummyLogicSet = true;
    if (BaseNPC* npc = CurrentControlledNpc())
        if (BaseStatusNPC* status = npc->StatusNpc.Get())
            status->OnHitEvent.Add(
                Engine::Callback<Game::Character::CharacterController::HitEntity*>::Of(
                    this, &SmartHumanoidController::OnHealthHit));
    backToDummyLogic = true;
    targetSearchDelay = 0.5f;
}

void SmartHumanoidController::OnHealthHit(Game::Character::CharacterController::HitEntity*) {
    targetSearchDelay = 0.0f;
}

}  // namespace Game::Enemy
