// A launcher: a gun with the magazine, reload and scatter of every gun whose shot is a pooled
// projectile (a rocket or a grenade) instead of a ray; a shot at point blank explodes at once.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/combat/RangedWeapon.h"

namespace Engine {
class Rigidbody;
}

namespace Game::Weapons {

class Projectile;

class RangeWeaponProjectile : public RangedWeapon {
public:
    // [Units: metres] an aim point nearer than this is hit without a projectile.
    static constexpr float MinDistanceForShoot = 1.0f;

    // The projectile's template.
    Engine::Ref<Engine::SceneObject> Projectile;
    // [Units: metres per second] [Limits: > 0] of the launch.
    float ProjectileSpeedRate = 50.0f;
    // The upward bend added to the unit launch direction.
    float CurveRate = 0.0f;
    // The carrier whose velocity the projectile keeps; none for a launcher on foot.
    Engine::Ref<Engine::Rigidbody> BaseRigidbody;

    // The hero's shot along the camera ray.
    void Attack(HitEntity* owner) override;
    // A shot along a world direction.
    void Attack(HitEntity* owner, const Engine::Vector3& direction) override;
    using RangedWeapon::Attack;
    // Homing shots at a point or at an entity.
    void HomingAttack(HitEntity* owner, const Engine::Vector3& targetPosition);
    void HomingAttack(HitEntity* owner, HitEntity* target);

private:
    Engine::Vector3 InheritedVelocity() const;
    // A projectile from the pool at the muzzle, or null (with no template or muzzle).
    Weapons::Projectile* TakeProjectile() const;
    void Launch(Weapons::Projectile& projectile, const Engine::Vector3& direction) const;
    void PointBlank(const Engine::Vector3& aimPoint, const Engine::Vector3& direction,
                    HitEntity* hit) const;
};

}  // namespace Game::Weapons
