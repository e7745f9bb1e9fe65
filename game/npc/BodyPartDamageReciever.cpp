/*
 * Calls OnHit on the linked entity with the damage scaled and everything else unchanged; the base
 * class's own damage handling is not run.
 */
#include "game/npc/BodyPartDamageReciever.h"

namespace Game::Enemy {

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;

void BodyPartDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage,
                                   const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                                   float defenceReduction) {
    HitEntity* target = RerouteEntity.Get();
    // A part linked to no entity swallows the hit.
    if (!target) return;
    // With a weight of 3, a shot of 10 arrives as 30 while a melee blow of 10 stays 10.
    const float multiplier = damageType == DamageType::MeleeHit ? 1.0f : DamageCounter;
    target->OnHit(damageType, owner, damage * multiplier, hitPos, hitVector, defenceReduction);
}

}  // namespace Game::Enemy
