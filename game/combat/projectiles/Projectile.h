// The base of pooled projectiles: what a direct hit does, the explosion it starts on impact, and
// the Init forms its launcher calls.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/character/damage/HitEntity.h"

namespace Engine {
struct Collision;
}

namespace Game::Weapons {

class Projectile : public Engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using DamageType = Game::Character::CharacterController::DamageType;

    // Given for a damage of an Init form: the projectile keeps its configured value.
    static constexpr float KeepConfigured = -1.0f;

    // The explosion started on impact.
    Engine::Ref<Engine::SceneObject> ExplosionPrefab;
    // Shown while the projectile flies.
    Engine::Ref<Engine::SceneObject> Trail;
    // [Units: metres] [Limits: > 0]
    float ExplosionRange = 5.0f;
    // [Units: damage] at the centre of the explosion.
    float ExplosionDamage = 100.0f;
    // [Units: newton seconds] at the centre of the explosion.
    float ExplosionForce = 1000.0f;
    // [Units: damage] of a direct hit.
    float ProjectileDamage = 0.0f;
    DamageType HitDamageType = DamageType::Explosion;
    // [Limits: 0..1] defence reduction of a direct hit.
    float DefenceIgnorance = 0.0f;

    virtual void onHit() {}
    // The full form with no explosion damage, the projectile damage kept, of type Explosion.
    virtual void Init(HitEntity* projectileOwner);
    virtual void Init(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
                      DamageType damageType, float damageReduction) = 0;
    virtual void DeInit() = 0;

    HitEntity* Owner() const { return currentOwner.Get(); }
    // While launched and not yet put away.
    bool IsFlying() const { return flying; }

    void Awake() override;

protected:
    // The damage, unless it says to keep the configured one.
    static float Given(float value, float configured) {
        return value == KeepConfigured ? configured : value;
    }
    // The entity on the touched collider's object, if any.
    static HitEntity* EntityOn(const Engine::Collision& col);
    // An explosion from the pool at the projectile's position; a negative force keeps the
    // explosion template's own.
    void Explode(float damage, float force) const;
    // The configured values back, so that what one launcher gave does not stay on the copy.
    void RestoreConfigured();
    void ShowTrail(bool shown) const;

    Engine::Ref<HitEntity> currentOwner;
    bool flying = false;

private:
    float configuredExplosionDamage = 0.0f;
    float configuredProjectileDamage = 0.0f;
    DamageType configuredHitDamageType = DamageType::Explosion;
    float configuredDefenceIgnorance = 0.0f;
};

}  // namespace Game::Weapons
