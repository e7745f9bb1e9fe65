/*
 * Runs the life of a hurtable entity: Initialization and Resurrect register it as alive, OnHit
 * takes health, and OnDie reports the death. Die is itself a hit, so defence and Immortal also
 * decide whether a forced death succeeds. While Dead is set, OnHit and OnDie return at once, until
 * one of the two revivals clears it.
 */
#include "game/character/damage/HitEntity.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "game/character/effects/BloodHitEffect.h"
#include "game/character/effects/SparksHitEffect.h"
#include "game/character/registry/EntityManager.h"
#include "game/quests/GameEventManager.h"

namespace Game::Character::CharacterController {

using Extras::EntityManager;

void HitEntity::Awake() {
    // Room for ten covers the seven damage types at one entry each, so the list need not grow
    // later.
    Defence.Init(10);
}

void HitEntity::Initialization(bool setUpHealth) {
    Dead = false;
    DiedEvent.Clear();
    if (setUpHealth) Health.Setup();
    EntityManager::Instance().Register(this);
    LastDamageType = DamageType::Instant;
}

void HitEntity::Drowning(float, float) {}

// Unlike Initialization, this acts only on a dead entity and keeps its death listeners. The event
// comes last, so listeners find the entity registered and its health set up.
void HitEntity::Resurrect() {
    if (!Dead) return;
    Health.Setup();
    Dead = false;
    EntityManager::Instance().Register(this);
    ResurrectedEvent.Invoke();
}

void HitEntity::Die() {
    Die(nullptr);
}

void HitEntity::Die(HitEntity* lastHitOwner) {
    // At health 80 this is a hit of 160: an instant defence of 0.4 lets 96 through and the entity
    // dies, one of 0.6 lets 64 through and leaves it 16.
    OnHit(DamageType::Instant, lastHitOwner, 2.0f * Health.Current, Engine::Vec3::Zero,
          Engine::Vec3::Zero, 0.0f);
}

void HitEntity::OnHit(DamageType damageType, HitEntity* owner, float damage,
                      const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                      float defenceReduction) {
    if (Dead) return;
    const float defence = Defence.GetValue(damageType);
    // A defence of 0.5 against a reduction of 0.2 leaves 0.3, so 100 damage takes 70. A reduction
    // larger than the defence counts as no defence, not as extra damage.
    float effective = defence > defenceReduction ? defence - defenceReduction : 0.0f;
    // An entry raised above 1 by added-up records would turn the hit into healing; a broken one
    // (not a number) absorbs nothing.
    effective = effective > 0.0f ? (effective < 1.0f ? effective : 1.0f) : 0.0f;
    const float taken = damage - effective * damage;
    if (!std::isfinite(damage) || !std::isfinite(taken)) {
        // Such a value would leave the health unable ever to reach 0, or at 0 for good.
        Engine::Debug::LogWarning(
            Engine::Format("{0}: a hit of {1} damage is ignored", GetSceneObject().Name(), damage));
        return;
    }

    // Recorded before any health is taken, because OnDie passes LastHitOwner on as the killer and
    // listeners may read the rest.
    LastHitVector = hitVector;
    LastHitOwner = owner;
    LastDamage = taken;
    LastDamageType = damageType;
    if (!Immortal) {
        Health.Change(-taken);
        // With this class's OnDie, a killing blow reaches these listeners before the entity is
        // marked dead, and the DamageEvent listeners after it.
        OnHitEvent.Invoke(owner);
        if (Health.Current <= 0.0f) OnDie();
        DamageEvent.Invoke(taken, owner);
    }
    SpecifficEffect(hitPos);
}

void HitEntity::SpecifficEffect(const Engine::Vector3& hitPos) {
    switch (HitEffect) {
        case HitEffectType::Sparks:
            if (Extras::SparksHitEffect* sparks = Extras::SparksHitEffect::Instance())
                sparks->Emit(hitPos);
            break;
        case HitEffectType::Blood:
            if (Extras::BloodHitEffect* blood = Extras::BloodHitEffect::Instance())
                blood->Emit(hitPos);
            break;
    }
}

bool HitEntity::OnHealthPickUp(float hp) {
    if (!Dead && Health.Current < Health.Max) Health.Change(hp);
    return false;
}

void HitEntity::OnDie() {
    if (Dead) return;
    // Set before anyone is told, so a hit or a second OnDie from inside a death callback returns
    // early and the kill is reported once.
    Dead = true;
    EntityManager::Instance().OnDeath(this);
    DiedEvent.Invoke();
    Game::GlobalComponent::Qwest::GameEventManager::Instance().Event->NpcKilledEvent(
        GetTransform().Position(), Faction, this, LastHitOwner.Get());
}

Engine::Vector3 HitEntity::NPCShootVectorOffset() const {
    const Engine::Transform& t = GetTransform();
    return t.Right() * NpcShootVectorOffset.x + t.Up() * NpcShootVectorOffset.y +
           t.Forward() * NpcShootVectorOffset.z;
}

bool HitEntity::MovedFasterThan(Engine::Vector3& lastPosition, float& holdOff,
                                const Engine::Vector3& now, float elapsed, float limit) {
    // Height is left out, so a straight fall does not count. From x 0 to x 3 in 0.5 s is 6 m/s,
    // which exceeds a limit of 5.
    const float distance = Engine::Vec3::Magnitude(
        Engine::Vector3(now.x - lastPosition.x, 0.0f, now.z - lastPosition.z));
    // Moved on during the hold-off too; otherwise the first check after it would count all the
    // ground covered meanwhile.
    lastPosition = now;
    if (holdOff > 0.0f) {
        holdOff -= elapsed;
        return false;
    }
    // No elapsed time means no speed, and the division is skipped.
    return elapsed > 0.0f && distance / elapsed > limit;
}

}  // namespace Game::Character::CharacterController
