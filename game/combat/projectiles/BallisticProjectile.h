// A projectile that flies under physics from the velocity its launcher gave it and explodes on
// its first contact; the hero's explosion upgrades make its blast stronger.
#pragma once

#include "engine/core/Object.h"
#include "game/combat/projectiles/Projectile.h"

namespace Engine {
class ParticleEmitter;
class Rigidbody;
}  // namespace Engine

namespace Game::Weapons {

class BallisticProjectile : public Projectile {
public:
    // An emitter that leaves a lingering trail behind, taken from the pool per flight.
    Engine::Ref<Engine::SceneObject> DetachedTrail;
    // [Units: seconds] the trail lingers after the projectile is gone.
    float DetachedTrailLifeTime = 2.0f;

    using Projectile::Init;
    void Init(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
              DamageType damageType, float damageReduction) override;
    void onHit() override;
    void DeInit() override;

    float FinalExplosionDamage() const { return finalExplosionDamage; }
    float FinalExplosionForce() const { return finalExplosionForce; }

    void OnCollisionEnter(const Engine::Collision& col) override;

protected:
    // The direct hit on what was touched; false when the projectile is not flying.
    bool DirectHit(const Engine::Collision& col);
    // Velocities zeroed, trail hidden, owner cleared.
    void StopFlying();

    Engine::Ref<Engine::Rigidbody> rigidBody;
    float finalExplosionDamage = 0.0f;
    float finalExplosionForce = 0.0f;

private:
    void AttachTrail();

    Engine::Ref<Engine::SceneObject> currentTrail;
};

}  // namespace Game::Weapons
