#include "game/npc/SmartHumanoidController.h"

#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"

namespace Game::Enemy {

void SmartHumanoidController::Init(BaseNPC& controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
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
