/*
 * Ties a pooled controller to the NPC it drives and unties it again, handing the NPC's animator
 * this controller's own animation controller on the way in.
 */
#include "game/npc/BaseControllerNPC.h"

#include "engine/animation/Animator.h"
#include "game/npc/BaseNPC.h"

namespace Game::Enemy {

void BaseControllerNPC::Init(BaseNPC& controlledNPC) {
    isInited = true;
    controlledNpc = &controlledNPC;
    const Engine::Animator* source = AnimatorWithController.Get();
    Engine::Animator* animator = controlledNPC.NPCAnimator.Get();
    // Set only when it differs, so an animator already playing the right controller is left alone.
    if (source && animator && source->Controller() &&
        animator->Controller() != source->Controller())
        animator->SetController(source->Controller());
}

void BaseControllerNPC::DeInit() {
    controlledNpc.Reset();
    isInited = false;
}

}  // namespace Game::Enemy
