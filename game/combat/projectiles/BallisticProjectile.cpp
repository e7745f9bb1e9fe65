/*
 * Runs one pooled flight from Init to DeInit. Init takes the launcher's values, scales the blast
 * by the player's stats and hangs a trail on the projectile; a collision deals the direct hit,
 * then onHit explodes and puts the projectile away. The flying flag guards that path, so further
 * contacts after the first do nothing. The trail is let go by a callback that the pool runs before
 * the projectile's return.
 */
#include "game/combat/projectiles/BallisticProjectile.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "game/character/player/Player.h"
#include "game/core/pool/PoolManager.h"

namespace Game::Weapons {

using Game::Character::CharacterController::Player;

namespace {
// The trail stops and lingers where the projectile ended, then goes back clean.
void ReleaseTrail(Engine::SceneObject& trail, float lifeTime) {
    trail.GetTransform().SetParent(nullptr, true);
    if (auto* emitter = trail.GetComponent<Engine::ParticleEmitter>()) emitter->Emitting = false;
    PoolManager& pool = PoolManager::Instance();
    // Particles are cleared only when the trail itself goes back, since clearing them now would
    // wipe out the trail that is meant to linger for lifeTime.
    pool.AddBeforeReturnEvent(&trail, [](Engine::SceneObject& o) {
        if (auto* emitter = o.GetComponent<Engine::ParticleEmitter>()) emitter->ClearParticles();
    });
    pool.ReturnToPoolWithDelay(&trail, lifeTime);
}
}  // namespace

void BallisticProjectile::Init(HitEntity* projectileOwner, float explosionMaxDamage,
                               float projectileDamage, DamageType damageType,
                               float damageReduction) {
    currentOwner = projectileOwner;
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    ExplosionDamage = Given(explosionMaxDamage, ExplosionDamage);
    ProjectileDamage = Given(projectileDamage, ProjectileDamage);
    // The scaled values go into their own fields, worked out anew from the unscaled ones at each
    // launch, so multipliers don't pile up over flights. An ExplosionDamage of 100 with a
    // multiplier of 1.5 gives 150 on every launch.
    finalExplosionDamage = ExplosionDamage;
    finalExplosionForce = ExplosionForce;
    if (auto* player = dynamic_cast<Player*>(projectileOwner)) {
        finalExplosionDamage *= player->stats.GetPlayerStat(StatsList::ExplosionDamageMult);
        finalExplosionForce *= player->stats.GetPlayerStat(StatsList::ExplosionForceMult);
    }
    rigidBody = GetComponent<Engine::Rigidbody>();
    ShowTrail(true);
    AttachTrail();
    flying = true;
}

void BallisticProjectile::AttachTrail() {
    Engine::SceneObject* prefab = DetachedTrail.Get();
    if (!prefab) return;
    PoolManager& pool = PoolManager::Instance();
    Engine::SceneObject* trail = pool.GetFromPool(*prefab);
    if (!trail) return;
    trail->GetTransform().SetParent(&GetTransform(), false);
    trail->GetTransform().SetLocalPosition(Engine::Vec3::Zero);
    if (auto* emitter = trail->GetComponent<Engine::ParticleEmitter>()) emitter->Emitting = true;
    currentTrail = trail;
    const float lifeTime = DetachedTrailLifeTime;
    // The callback carries its own reference to the trail, because StopFlying clears currentTrail
    // before DeInit hands the projectile to the pool.
    pool.AddBeforeReturnEvent(
        this, [trailRef = Engine::Ref<Engine::SceneObject>(trail), lifeTime](Engine::SceneObject&) {
            if (Engine::SceneObject* t = trailRef.Get()) ReleaseTrail(*t, lifeTime);
        });
}

void BallisticProjectile::OnCollisionEnter(const Engine::Collision& col) {
    if (DirectHit(col)) onHit();
}

// Returns true for whatever was touched, so a wall sets off the explosion too; only a HitEntity
// takes the direct damage. With no contact points, the projectile's position and a zero normal are
// passed instead.
bool BallisticProjectile::DirectHit(const Engine::Collision& col) {
    if (!flying) return false;
    if (HitEntity* entity = EntityOn(col)) {
        const Engine::Vector3 point =
            col.ContactCount() > 0 ? col.GetContact(0).point : GetTransform().Position();
        const Engine::Vector3 normal =
            col.ContactCount() > 0 ? col.GetContact(0).normal : Engine::Vec3::Zero;
        entity->OnHit(HitDamageType, currentOwner.Get(), ProjectileDamage, point, normal,
                      DefenceIgnorance);
    }
    return true;
}

void BallisticProjectile::onHit() {
    if (!flying) return;
    // The explosion has to come before DeInit, which clears the owner it is credited to.
    Explode(finalExplosionDamage, finalExplosionForce);
    DeInit();
}

void BallisticProjectile::StopFlying() {
    flying = false;
    ShowTrail(false);
    if (Engine::Rigidbody* body = rigidBody.Get()) {
        // A reused body would otherwise start its next flight with the motion left from this one.
        body->SetVelocity(Engine::Vec3::Zero);
        body->SetAngularVelocity(Engine::Vec3::Zero);
    }
    currentOwner = nullptr;
    currentTrail = nullptr;
}

void BallisticProjectile::DeInit() {
    StopFlying();
    // This must precede the return, so that the next launcher passing KeepConfigured gets the
    // configured damage and not the last launcher's.
    RestoreConfigured();
    PoolManager::Instance().ReturnToPool(this);
}

}  // namespace Game::Weapons
