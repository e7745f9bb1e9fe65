// An animator state behaviour that plays its clip at the animator's place when the state is
// entered, at the point-sound level.
#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/audio/AudioClip.h"

class PlaySoundOnAnimation : public Engine::StateMachineBehaviour {
public:
    Engine::AudioClipPtr sound;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
