// The base of everything that can be hurt: faction, health, defence per damage type, the one
// damage rule every attacker goes through, death, resurrection and their events.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/character/damage/Defence.h"
#include "game/character/damage/HitEffectType.h"
#include "game/character/factions/Faction.h"
#include "game/character/stats/CharacterStat.h"
#include "game/economy/WeaponNameList.h"

namespace Engine {
class Collider;
}

namespace Game::Character::CharacterController {

class HitEntity : public Engine::Component {
public:
    // After health was taken: the damage after defence and who dealt it (may be null).
    Engine::Event<float, HitEntity*> DamageEvent;
    CharacterController::Faction Faction = CharacterController::Faction::NoneFaction;
    Engine::Ref<Engine::Collider> MainCollider;
    HitEffectType HitEffect = HitEffectType::Blood;
    // Hits are recorded and shown but take no health.
    bool Immortal = false;
    Engine::Vector3 LastHitVector{0.0f};
    // Damage of the last hit after defence.
    float LastDamage = 0.0f;
    Engine::Ref<HitEntity> LastHitOwner;
    DamageType LastDamageType = DamageType::Instant;
    bool IsInWater = false;
    Stats::CharacterStat Health{"Health", 100.0f, 0.0f};
    bool Dead = false;
    // The special ability that delivered the kill; None when a weapon did.
    WeaponNameList KilledByAbillity = WeaponNameList::None;
    CharacterController::Defence Defence;
    // [Units: experience] the player earns for killing this entity.
    float ExperienceForAKill = 100.0f;
    // Aim point offset in the entity's own axes (x right, y up, z forward).
    Engine::Vector3 NpcShootVectorOffset{0.0f};
    // After health was taken, with the attacker (may be null).
    Engine::Event<HitEntity*> OnHitEvent;
    Engine::Event<> DiedEvent;
    Engine::Event<> ResurrectedEvent;
    bool IsDebug = false;

    void Awake() override;

    // Alive again for a new life: death listeners of the last life are dropped.
    virtual void Initialization(bool setUpHealth = true);
    virtual void Drowning(float waterHeight, float drowningDamageCounter);
    virtual void Resurrect();
    // Twice the current health as instant damage: an instant defence above 0.5 survives it.
    virtual void Die();
    virtual void Die(HitEntity* lastHitOwner);
    // The damage rule.
    virtual void OnHit(DamageType damageType, HitEntity* owner, float damage,
                       const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                       float defenceReduction);
    // Shows the entity's hit effect at the point.
    virtual void SpecifficEffect(const Engine::Vector3& hitPos);
    // Heals a living, hurt entity; never reports the pick-up as used.
    virtual bool OnHealthPickUp(float hp);
    virtual void OnDieEventCaller() { OnDie(); }
    virtual void OnDie();

    bool IsDead() const { return Dead; }
    bool DeadByDamage(float damage) const { return damage >= Health.Current; }
    // The aim offset in world axes.
    Engine::Vector3 NPCShootVectorOffset() const;
    void SetNPCShootVectorOffset(const Engine::Vector3& offset) { NpcShootVectorOffset = offset; }

protected:
    // The knock-over check of bodies that are thrown about: the speed over the ground since the
    // last check, compared with `limit` [Units: m/s] once the hold-off after a hit has run out.
    // Moves `lastPosition` on to `now` and runs `holdOff` down by `elapsed` [Units: s].
    static bool MovedFasterThan(Engine::Vector3& lastPosition, float& holdOff,
                                const Engine::Vector3& now, float elapsed, float limit);
};

}  // namespace Game::Character::CharacterController
