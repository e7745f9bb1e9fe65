/*
 * Maps the state that EnemyAI chooses to an animator clip and a walking speed. EnemyAI calls
 * UpdateAnimState every frame while the worm lives and once more when it dies.
 */
#include "game/camera/demo/CaveWorm.h"

#include "engine/animation/Animator.h"
#include "game/camera/demo/ZombieHUD.h"

namespace Game::Character {

void CaveWorm::Start() {
    EnemyAI::Start();
    if (!animator) animator = GetComponent<Engine::Animator>();
}

void CaveWorm::Play(const std::string& clip) {
    // The dead clip plays once; the others loop in their states.
    if (clip == playing) return;
    // Remembering the name keeps the per-frame calls from starting the cross-fade again and again.
    playing = clip;
    if (Engine::Animator* a = animator.Get()) a->CrossFade(clip, 0.1f);
}

void CaveWorm::UpdateAnimState() {
    switch (animState) {
        case AnimationState::Idle:
            Play(ClipIdle);
            StopAgent();
            BlendSpeed(0.0f);
            break;
        case AnimationState::Walk:
            Play(ClipMove);
            BlendSpeed(2.0f);
            break;
        case AnimationState::Run:
            break;
        case AnimationState::Attack:
            Play(ClipAttack);
            BlendSpeed(0.5f);
            break;
        case AnimationState::Dead:
            Play(ClipDead);
            StopAgent();
            BlendSpeed(0.5f);
            break;
    }
    // Chase has already moved the worm this frame, so the new speed counts from the next one.
    agentSpeed = targetSpeed;
}

void CaveWorm::OnDie() {
    // Tested before the base class handles the death, so the HUD counts a worm once.
    if (Dead) return;
    EnemyAI::OnDie();
    if (Demo::ZombieHUD* hud = Demo::ZombieHUD::Instance()) hud->WormKilled();
}

}  // namespace Game::Character
