// On a melee attack state of an animator: on the state's first update it tells the holder's
// weapon controller which blow started, so the blow's damage window opens in time with it.
#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"

namespace Game::Weapons {

class WeaponController;

class MeleeHitAssistant : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

private:
    Engine::Ref<WeaponController> weaponController;
    // Set once the blow was reported for this entry.
    bool reported = false;
    int meleeAttackState = 0;
};

}  // namespace Game::Weapons
