/*
 * Turns the enemy's state into a blended speed, which feeds the animator and, through
 * AgentSpeedOf, the agent's speed; a death starts the fall and adds to the kill tally.
 */
#include "game/camera/demo/Zombie.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "game/camera/demo/ZombieHUD.h"

namespace Game::Character {

float Zombie::AgentSpeedOf(float s) {
    // The walk's 0.5 gives 1 metre per second, the run's 1.0 gives 7 * 0.5 + 0.5 = 4.
    return s <= 0.5f ? 2.0f * s : 7.0f * (s - 0.5f) + 0.5f;
}

void Zombie::Start() {
    EnemyAI::Start();
    if (!animator) animator = GetComponent<Engine::Animator>();
    // The body moves at agentSpeed, so the clips must not move it as well.
    if (Engine::Animator* a = animator.Get()) a->ApplyRootMotion = false;
    injured = Engine::Random::Value() < 0.5f;
}

void Zombie::UpdateAnimState() {
    switch (animState) {
        case AnimationState::Idle:
            StopAgent();
            BlendSpeed(0.0f);
            break;
        case AnimationState::Walk:
            BlendSpeed(0.5f);
            break;
        case AnimationState::Run:
            BlendSpeed(1.0f);
            break;
        case AnimationState::Attack:
            BlendSpeed(0.5f);
            break;
        case AnimationState::Dead:
            StopAgent();
            // Set at once instead of blended, so that agentSpeed below is 0 in the same call and a
            // corpse does not glide on.
            targetSpeed = 0.0f;
            break;
    }
    agentSpeed = AgentSpeedOf(targetSpeed);
    if (Engine::Animator* a = animator.Get()) {
        a->SetFloat("Speed", targetSpeed);
        a->SetBool("Injured", injured);
    }
}

// A zombie's corpse counts once, as every enemy's does: counting it twice would clear the
// corpses of a field of six.
void Zombie::OnDie() {
    // Tested before anything else, so an enemy already dead neither triggers the fall again nor
    // adds a second kill.
    if (Dead) return;
    EnemyAI::OnDie();
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Die");
    if (Demo::ZombieHUD* hud = Demo::ZombieHUD::Instance()) hud->ZombieKilled();
}

}  // namespace Game::Character
