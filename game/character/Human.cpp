/*
 * Passes a hit to the base class and then, when the attacker is known, alerts the entity registry
 * around the victim.
 */
#include "game/character/Human.h"

#include "game/character/registry/EntityManager.h"

namespace Game::Character::CharacterController {

void Human::OnHit(DamageType damageType, HitEntity* owner, float damage,
                  const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                  float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Damage without an attacker, such as drowning, raises no alarm: there is nobody to report.
    if (owner)
        Extras::EntityManager::Instance().OverallAlarm(owner, this, GetTransform().Position(),
                                                       AlarmShoutRange);
}

}  // namespace Game::Character::CharacterController
