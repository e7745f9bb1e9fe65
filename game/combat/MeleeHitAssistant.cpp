/*
 * Reports a blow once per entry of the animator state: entering clears the flag and reads the
 * blow's number, and the first update passes it on.
 */
#include "game/combat/MeleeHitAssistant.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "game/combat/WeaponController.h"
#include "game/core/flow/GameManager.h"

namespace Game::Weapons {

void MeleeHitAssistant::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&,
                                     int) {
    reported = false;
    meleeAttackState = animator.GetInteger("Melee");
    if (!weaponController) weaponController = animator.GetComponentInParent<WeaponController>();
}

void MeleeHitAssistant::OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (reported) return;
    // Set before the lookup, so a missing controller is logged at most once per entry and not on
    // each update.
    reported = true;
    if (WeaponController* weapons = weaponController.Get())
        weapons->MeleeWeaponAttack(meleeAttackState);
    else if (Game::Managers::GameManager::ShowDebugs)
        Engine::Debug::LogError("Can't find WeaponController");
}

}  // namespace Game::Weapons
