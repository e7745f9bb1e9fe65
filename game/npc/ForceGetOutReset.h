// On the forced vehicle-exit group of the NPC animator: near the end of the exit animation it
// lets go of "ForceGet", which holds the NPC's own movement while it is thrown out.
#pragma once

#include "engine/animation/StateMachineBehaviour.h"

namespace Game::Enemy {

class ForceGetOutReset : public Engine::StateMachineBehaviour {
public:
    static constexpr const char* ForceGet = "ForceGet";

    void OnStateMachineEnter(Engine::Animator& animator, int stateMachinePathHash) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

private:
    bool reseted = false;
};

}  // namespace Game::Enemy
