/*
 * Gives one blow per entry into a melee state: entry looks up the weapon controller and clears the
 * latch, and the first update that has a controller strikes and sets it.
 */
#include "game/npc/weapons/NPCMeleeHitAssistant.h"

#include "engine/animation/Animator.h"
#include "game/npc/weapons/SmartHumanoidWeaponController.h"

namespace Game::Enemy {

void NPCMeleeHitAssistant::OnStateEnter(Engine::Animator& animator,
                                        const Engine::AnimatorStateInfo&, int) {
    FindWeaponController(animator);
    // Read at entry, so later changes of the parameter don't alter this blow.
    meleeAttackState = animator.GetInteger("Melee");
    hitted = false;
}

void NPCMeleeHitAssistant::OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (hitted) return;
    SmartHumanoidWeaponController* weapons = WeaponController();
    if (!weapons) return;
    weapons->MeleeWeaponAttack(meleeAttackState);
    hitted = true;
}

}  // namespace Game::Enemy
