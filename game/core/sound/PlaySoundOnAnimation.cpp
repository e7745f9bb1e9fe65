/*
 * On entry to the state, sends the clip directly to PlaySound at the shared level, with no factor
 * of its own; the null object selects the default pooled one. Without a registered player nothing
 * sounds.
 */
#include "game/core/sound/PlaySoundOnAnimation.h"

#include "engine/animation/Animator.h"
#include "game/core/sound/PointSoundManager.h"

using Game::GlobalComponent::PointSoundManager;

void PlaySoundOnAnimation::OnStateEnter(Engine::Animator& animator,
                                        const Engine::AnimatorStateInfo& stateInfo,
                                        int layerIndex) {
    StateMachineBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
    if (PointSoundManager* player = PointSoundManager::Instance())
        player->PlaySound(sound, animator.GetTransform().Position(), player->currentVolume,
                          nullptr);
}
