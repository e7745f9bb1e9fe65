/*
 * Ties a weapon's attacks to its animation: entry sets the playback speed and rearms the latch,
 * and an armed update asks the weapon controller to attack.
 */
#include "game/npc/weapons/NPCShootingAssistant.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "game/combat/Weapon.h"
#include "game/npc/weapons/SmartHumanoidWeaponController.h"

namespace Game::Enemy {

void NPCShootingAssistant::OnStateEnter(Engine::Animator& animator,
                                        const Engine::AnimatorStateInfo&, int) {
    // A delay of 0.25 seconds gives a speed of 4; a delay of zero or less is skipped, which avoids
    // the division and leaves the speed as it was.
    if (SmartHumanoidWeaponController* weapons = FindWeaponController(animator))
        if (const Game::Weapons::Weapon* weapon = weapons->CurrentWeapon();
            weapon && weapon->AttackDelay > 0.0f)
            animator.SetFloat(ShootSpeed, 1.0f / weapon->AttackDelay);
    shooted = false;
}

void NPCShootingAssistant::OnStateUpdate(Engine::Animator&,
                                         const Engine::AnimatorStateInfo& stateInfo, int) {
    // While the game is paused the latch keeps its value and no attack is requested.
    if (Engine::Time::TimeScale() == 0.0f) return;
    if (!shooted) {
        if (SmartHumanoidWeaponController* weapons = WeaponController())
            weapons->AttackWithWeapon();
        shooted = true;
    }
    // The state loops: its normalised time passes 0.9 once per cycle, and the next update fires.
    if (stateInfo.normalizedTime > 0.9f) shooted = false;
}

}  // namespace Game::Enemy
