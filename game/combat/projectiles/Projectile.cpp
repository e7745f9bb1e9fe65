/*
 * Holds what pooled projectiles share. Awake records the configured damage settings, a launch may
 * overwrite them, and RestoreConfigured puts them back before the copy is reused. Explode passes
 * the owner, damage and range to an explosion taken from the pool.
 */
#include "game/combat/projectiles/Projectile.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/combat/explosions/Explosion.h"
#include "game/core/pool/PoolManager.h"

namespace Game::Weapons {

// An override has to call this, or RestoreConfigured would write back the fields' initial zeros as
// damage.
void Projectile::Awake() {
    configuredExplosionDamage = ExplosionDamage;
    configuredProjectileDamage = ProjectileDamage;
    configuredHitDamageType = HitDamageType;
    configuredDefenceIgnorance = DefenceIgnorance;
}

void Projectile::Init(HitEntity* projectileOwner) {
    // Zero is a real damage here, not a request to keep the configured one; only exactly -1 means
    // that.
    Init(projectileOwner, 0.0f, KeepConfigured, DamageType::Explosion, 0.0f);
}

Projectile::HitEntity* Projectile::EntityOn(const Engine::Collision& col) {
    return col.collider ? col.collider->GetSceneObject().GetComponent<HitEntity>() : nullptr;
}

void Projectile::Explode(float damage, float force) const {
    Engine::SceneObject* prefab = ExplosionPrefab.Get();
    if (!prefab) return;
    Engine::SceneObject* taken = PoolManager::Instance().GetFromPool(
        *prefab, GetTransform().Position(), Engine::Quat::Identity);
    auto* explosion = taken ? taken->GetComponent<Explosion>() : nullptr;
    // A prefab without an Explosion component gives no blast and no error.
    if (!explosion) return;
    if (force < 0.0f)
        explosion->Init(currentOwner.Get(), damage, ExplosionRange);
    else
        explosion->Init(currentOwner.Get(), damage, ExplosionRange, force);
}

void Projectile::RestoreConfigured() {
    ExplosionDamage = configuredExplosionDamage;
    ProjectileDamage = configuredProjectileDamage;
    HitDamageType = configuredHitDamageType;
    DefenceIgnorance = configuredDefenceIgnorance;
}

void Projectile::ShowTrail(bool shown) const {
    if (Engine::SceneObject* trail = Trail.Get()) trail->SetActive(shown);
}

}  // namespace Game::Weapons
