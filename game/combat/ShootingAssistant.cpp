/*
 * Turns the playback of an animator state into attack requests. Entering the state finds the
 * controller, fits the playback speed to the current weapon and clears the flag; an update then
 * spends the flag on one request.
 */
#include "game/combat/ShootingAssistant.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponController.h"

namespace Game::Weapons {

void ShootingAssistant::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&,
                                     int) {
    if (!weaponController) weaponController = animator.GetComponentInParent<WeaponController>();
    WeaponController* weapons = weaponController.Get();
    if (!weapons) {
        Engine::Debug::LogError("Can't find WeaponController");
        return;
    }
    // A delay of 0.25 gives speed 4; a delay of zero is left out, as it would divide by zero.
    if (const Weapon* weapon = weapons->CurrentWeapon(); weapon && weapon->AttackDelay > 0.0f)
        animator.SetFloat(ShootSpeed, 1.0f / weapon->AttackDelay);
    shooted = false;
}

void ShootingAssistant::OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo& stateInfo,
                                      int) {
    // A paused game neither fires nor touches the flag.
    if (Engine::Time::TimeScale() == 0.0f) return;
    if (!shooted) {
        if (WeaponController* weapons = weaponController.Get()) weapons->AttackWithWeapon();
        shooted = true;
    }
    // The state loops: each new cycle past nine tenths fires again.
    const float cycle = stateInfo.normalizedTime - std::floor(stateInfo.normalizedTime);
    if (cycle > 0.9f) shooted = false;
}

}  // namespace Game::Weapons
