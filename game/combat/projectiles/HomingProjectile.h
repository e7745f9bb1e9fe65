// A projectile that first flies to a point just ahead of its launcher, then steers to a target
// entity or a world point at a fixed speed. Launched with a velocity of its own ("simple"), it
// flies under physics instead and only arms itself once clear of the launcher.
#pragma once

#include "engine/core/Object.h"
#include "game/combat/projectiles/Projectile.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Game::Weapons {

class HomingProjectile : public Projectile {
public:
    // [Units: metres] a simple projectile arms itself this far from its start.
    static constexpr float SimpleArmingDistance = 1.2f;
    // [Units: metres] the first waypoint counts as reached this close.
    static constexpr float FirstPointReach = 0.1f;
    // [Units: metres] the end of a point leg counts as reached this close.
    static constexpr float EndPointReach = 0.01f;
    // [Units: seconds] a projectile that has touched nothing by then explodes where it is, so
    // that one whose leg ends in open air does not hang there armed for good.
    static constexpr float LifeTime = 10.0f;

    // [Units: metres] the first waypoint from the start: in world axes for a simple launch, in
    // the projectile's own axes (x right, y up, z forward) otherwise.
    Engine::Vector3 FirstPoint{0.0f, 1.0f, 2.0f};
    // [Units: metres per second] [Limits: > 0]
    float Speed = 10.0f;

    using Projectile::Init;
    // The simple launch: the launcher gave the velocity.
    void Init(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
              DamageType damageType, float damageReduction) override;
    void Init(const Engine::Vector3& position, HitEntity* projectileOwner, float explosionMaxDamage,
              float projectileDamage, DamageType damageType, float damageReduction);
    void Init(HitEntity* target, HitEntity* projectileOwner, float explosionMaxDamage,
              float projectileDamage, DamageType damageType, float damageReduction);
    void onHit() override;
    void DeInit() override;

    bool HomingToFirstPos() const { return homingToFirstPos; }
    bool HomingToTarget() const { return homingToTarget; }
    bool HavePosition() const { return havePosition; }
    bool IsArmed() const;
    float HomingStep() const { return homingStep; }
    const Engine::Vector3& StartPosition() const { return startPosition; }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& col) override;

private:
    void Prepare(HitEntity* projectileOwner, DamageType damageType, float damageReduction);
    void StartHoming(float explosionMaxDamage, float projectileDamage);
    void Advance(const Engine::Vector3& aim);
    void SetArmed(bool armed);

    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Engine::Collider> sphereCollider;
    Engine::Ref<HitEntity> currentTarget;
    Engine::Vector3 currentTargetPos{0.0f};
    Engine::Vector3 endPosition{0.0f};
    Engine::Vector3 startPosition{0.0f};
    float homingStep = 0.0f;
    float launchTime = 0.0f;
    bool homingToFirstPos = false;
    bool homingToTarget = false;
    bool haveTarget = false;
    bool havePosition = false;
    bool isSimple = false;
    bool configuredGravity = true;
};

}  // namespace Game::Weapons
