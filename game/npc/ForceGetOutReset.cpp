/*
 * Clears the animator's ForceGet flag once per entry into the state group, on the first update
 * past 90 % of a state's animation.
 */
#include "game/npc/ForceGetOutReset.h"

#include "engine/animation/Animator.h"

namespace Game::Enemy {

void ForceGetOutReset::OnStateMachineEnter(Engine::Animator&, int) {
    reseted = false;
}

void ForceGetOutReset::OnStateUpdate(Engine::Animator& animator,
                                     const Engine::AnimatorStateInfo& stateInfo, int) {
    if (reseted || stateInfo.normalizedTime <= 0.9f) return;
    animator.SetBool(ForceGet, false);
    reseted = true;
}

}  // namespace Game::Enemy
