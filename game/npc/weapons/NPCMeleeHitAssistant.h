// On the melee states of the NPC animator: on the state's first update it hands the blow the
// animator plays to the NPC's weapon controller, once per entry.
#pragma once

#include "game/npc/weapons/NPCWeaponStateBehaviour.h"

namespace Game::Enemy {

class NPCMeleeHitAssistant : public NPCWeaponStateBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

private:
    int meleeAttackState = 0;
    bool hitted = false;
};

}  // namespace Game::Enemy
