/*
 * Replaces the hit ray of a gun with a pooled projectile, while cooldown, ammunition and reload
 * stay with the base class through PrepareAttack. The hero's shot still casts a ray from the
 * camera, but only to find the aim point; the projectile then flies there from the muzzle. Each
 * launch takes an instance from the pool, pushes it and hands it the owner and damage.
 */
#include "game/combat/RangeWeaponProjectile.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/explosions/Explosion.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/core/pool/PoolManager.h"

namespace Game::Weapons {

using Game::Character::CharacterController::CastResult;
using Game::Character::CharacterController::TargetManager;

Engine::Vector3 RangeWeaponProjectile::InheritedVelocity() const {
    const Engine::Rigidbody* carrier = BaseRigidbody.Get();
    return carrier ? carrier->Velocity() : Engine::Vector3(0.0f);
}

Projectile* RangeWeaponProjectile::TakeProjectile() const {
    Engine::SceneObject* prefab = Projectile.Get();
    const Engine::Transform* muzzle = Muzzle.Get();
    // A non-null result therefore also proves that the muzzle is set, which Attack relies on when
    // it dereferences it.
    if (!prefab || !muzzle) return nullptr;
    Engine::SceneObject* taken =
        PoolManager::Instance().GetFromPool(*prefab, muzzle->Position(), muzzle->Rotation());
    return taken ? taken->GetComponent<Weapons::Projectile>() : nullptr;
}

void RangeWeaponProjectile::Launch(Weapons::Projectile& projectile,
                                   const Engine::Vector3& direction) const {
    // The bend is added after normalizing and scales with the speed, while the carrier's velocity
    // is added unscaled. With a level direction, CurveRate 0.2 and rate 50, the launch is 50
    // forward and 10 upward, plus the carrier's motion.
    if (auto* body = projectile.GetComponent<Engine::Rigidbody>())
        body->AddForce((Engine::Vec3::Normalize(direction) + Engine::Vec3::Up * CurveRate) *
                               ProjectileSpeedRate +
                           InheritedVelocity(),
                       Engine::ForceMode::VelocityChange);
    projectile.Init(WeaponOwner(), Weapons::Projectile::KeepConfigured, Damage, WeaponDamageType,
                    DefenceIgnorence);
}

void RangeWeaponProjectile::PointBlank(const Engine::Vector3& aimPoint,
                                       const Engine::Vector3& direction, HitEntity* hit) const {
    Engine::SceneObject* prefab = Projectile.Get();
    // The template itself is read and no projectile is taken, so the damage and blast figures here
    // are the template's own, not the weapon's Damage. A template without an explosion gives the
    // direct hit alone.
    const Weapons::Projectile* model =
        prefab ? prefab->GetComponent<Weapons::Projectile>() : nullptr;
    if (!model) return;
    if (hit)
        hit->OnHit(model->HitDamageType, WeaponOwner(), model->ProjectileDamage, aimPoint,
                   direction, 0.0f);
    Engine::SceneObject* blast = model->ExplosionPrefab.Get();
    if (!blast) return;
    Engine::SceneObject* taken =
        PoolManager::Instance().GetFromPool(*blast, aimPoint, Engine::Quat::Identity);
    if (auto* explosion = taken ? taken->GetComponent<Explosion>() : nullptr)
        explosion->Init(WeaponOwner(), model->ExplosionDamage, model->ExplosionRange,
                        model->ExplosionForce);
}

void RangeWeaponProjectile::Attack(HitEntity* owner) {
    if (!PrepareAttack()) return;
    TargetManager* targets = TargetManager::Instance();
    if (!targets) return;
    Engine::Vector3 direction(0.0f);
    const CastResult cast =
        targets->ShootFromCamera(owner, GetScatterVector(), direction, AttackDistance, this, true);
    const Engine::Camera* camera = targets->Camera.Get();
    const Engine::Vector3 eye = camera ? camera->GetTransform().Position() : Engine::Vector3(0.0f);
    // With nothing under the ray, a point 100 units out from the camera stands in as the aim
    // point, so the muzzle still has something to converge on.
    const Engine::Vector3 aimPoint =
        cast.TargetObject ? cast.HitPosition : eye + direction * 100.0f;
    if (cast.RayLength < MinDistanceForShoot) {
        PointBlank(aimPoint, direction, cast.HitEntity.Get());
    } else if (Weapons::Projectile* projectile = TakeProjectile()) {
        const Engine::Transform& muzzle = *Muzzle.Get();
        Engine::Vector3 launch = aimPoint - muzzle.Position();
        // The ray starts at the camera, so its hit can lie behind the muzzle; a negative dot
        // product detects that, and the shot then follows the view instead of flying backwards.
        if (Engine::Vec3::Dot(launch, muzzle.Forward()) < 0.0f)
            launch = camera ? camera->GetTransform().Forward() : muzzle.Forward();
        Launch(*projectile, launch);
    }
    OnShootAlarm(owner, nullptr);
}

// The base class's attack on an entity ends in this override, so a shot aimed at an entity
// launches a projectile too.
void RangeWeaponProjectile::Attack(HitEntity* owner, const Engine::Vector3& direction) {
    if (!PrepareAttack()) return;
    if (Weapons::Projectile* projectile = TakeProjectile()) Launch(*projectile, direction);
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, const Engine::Vector3& targetPosition) {
    if (!PrepareAttack()) return;
    // The cast of a null projectile is null as well, so one test covers both an empty result and a
    // template that is not homing.
    if (auto* homing = dynamic_cast<HomingProjectile*>(TakeProjectile()))
        homing->Init(targetPosition, WeaponOwner(), Weapons::Projectile::KeepConfigured, Damage,
                     WeaponDamageType, DefenceIgnorence);
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, HitEntity* target) {
    if (!PrepareAttack()) return;
    if (!target || target == owner) return;
    if (auto* homing = dynamic_cast<HomingProjectile*>(TakeProjectile()))
        homing->Init(target, WeaponOwner(), Weapons::Projectile::KeepConfigured, Damage,
                     WeaponDamageType, DefenceIgnorence);
    OnShootAlarm(owner, target);
}

}  // namespace Game::Weapons
