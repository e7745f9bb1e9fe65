// An animator state behaviour that plays a point sound of its kind at the animator's place
// when the state is entered.
#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "game/core/sound/TypeOfSound.h"

class PlaySoundTypeOnAnimation : public Engine::StateMachineBehaviour {
public:
    Game::GlobalComponent::TypeOfSound soundType = Game::GlobalComponent::TypeOfSound::None;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
