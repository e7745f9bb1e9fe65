/*
 * On entry to the state, passes the kind to PlaySoundAtPoint, which draws one of the clips
 * configured for it and applies that clip's factor. Without a registered player nothing sounds.
 */
#include "game/core/sound/PlaySoundTypeOnAnimation.h"

#include "engine/animation/Animator.h"
#include "game/core/sound/PointSoundManager.h"

using Game::GlobalComponent::PointSoundManager;

void PlaySoundTypeOnAnimation::OnStateEnter(Engine::Animator& animator,
                                            const Engine::AnimatorStateInfo& stateInfo,
                                            int layerIndex) {
    StateMachineBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
    if (PointSoundManager* player = PointSoundManager::Instance())
        player->PlaySoundAtPoint(animator.GetTransform().Position(), soundType);
}
