/*
 * Steers a projectile from FixedUpdate by setting its position, or, after a simple launch, leaves
 * the motion to physics and only watches the distance flown. Prepare resets the state for all
 * three Init forms, and StartHoming adds what the two steered ones share. A steered flight has two
 * legs, both moved by Advance: unarmed to the first waypoint, then armed to the target or point. A
 * contact while armed, or the end of LifeTime, leads to onHit, which explodes and calls DeInit.
 */
#include "game/combat/projectiles/HomingProjectile.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BodyPartDamageReciever.h"

namespace Game::Weapons {

using Engine::Vector3;
namespace Vec3 = Engine::Vec3;

void HomingProjectile::Awake() {
    Projectile::Awake();
    rigidbody = GetComponent<Engine::Rigidbody>();
    sphereCollider = GetComponent<Engine::Collider>();
    // Gravity is noted before any launch can change it: StartHoming turns it off, and DeInit puts
    // this value back so that a reused copy can be launched simple.
    if (const Engine::Rigidbody* body = rigidbody.Get()) configuredGravity = body->UseGravity();
    SetArmed(false);
}

// The collider's enabled flag is the armed state itself. A projectile with no collider therefore
// never counts as armed and ignores contacts.
void HomingProjectile::SetArmed(bool armed) {
    if (Engine::Collider* c = sphereCollider.Get()) c->SetEnabled(armed);
}

bool HomingProjectile::IsArmed() const {
    const Engine::Collider* c = sphereCollider.Get();
    return c && c->Enabled();
}

void HomingProjectile::Prepare(HitEntity* projectileOwner, DamageType damageType,
                               float damageReduction) {
    rigidbody = GetComponent<Engine::Rigidbody>();
    ShowTrail(true);
    SetArmed(false);
    // The launcher must have placed the projectile before calling Init, as the first leg is
    // measured from here; the steered forms also read its rotation for the waypoint.
    startPosition = GetTransform().Position();
    currentOwner = projectileOwner;
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    homingStep = 0.0f;
    homingToFirstPos = true;
    homingToTarget = false;
    launchTime = Engine::Time::GetTime();
    flying = true;
}

// The explosion damage given here is not used, so a simple launch explodes with the configured
// one. The body's velocity is left alone, as it is what carries the projectile.
void HomingProjectile::Init(HitEntity* projectileOwner, float /*explosionMaxDamage*/,
                            float projectileDamage, DamageType damageType, float damageReduction) {
    Prepare(projectileOwner, damageType, damageReduction);
    ProjectileDamage = Given(projectileDamage, ProjectileDamage);
    currentTargetPos = startPosition + FirstPoint;
    isSimple = true;
    havePosition = true;
}

void HomingProjectile::StartHoming(float explosionMaxDamage, float projectileDamage) {
    ExplosionDamage = Given(explosionMaxDamage, ExplosionDamage);
    ProjectileDamage = Given(projectileDamage, ProjectileDamage);
    const Engine::Transform& t = GetTransform();
    // With the default FirstPoint of (0, 1, 2) the waypoint is one metre above and two metres
    // ahead of the start, along the projectile's own axes.
    currentTargetPos = startPosition + t.Right() * FirstPoint.x + t.Up() * FirstPoint.y +
                       t.Forward() * FirstPoint.z;
    isSimple = false;
    // It is steered, not thrown: physics only reports what it touches.
    if (Engine::Rigidbody* body = rigidbody.Get()) {
        body->SetUseGravity(false);
        body->SetVelocity(Vec3::Zero);
        body->SetAngularVelocity(Vec3::Zero);
    }
}

void HomingProjectile::Init(const Vector3& position, HitEntity* projectileOwner,
                            float explosionMaxDamage, float projectileDamage, DamageType damageType,
                            float damageReduction) {
    Prepare(projectileOwner, damageType, damageReduction);
    StartHoming(explosionMaxDamage, projectileDamage);
    endPosition = position;
    havePosition = true;
}

void HomingProjectile::Init(HitEntity* target, HitEntity* projectileOwner, float explosionMaxDamage,
                            float projectileDamage, DamageType damageType, float damageReduction) {
    Prepare(projectileOwner, damageType, damageReduction);
    StartHoming(explosionMaxDamage, projectileDamage);
    // A hit box is chased as the body it belongs to.
    if (auto* part = dynamic_cast<Game::Enemy::BodyPartDamageReciever*>(target))
        target = part->RerouteEntity.Get();
    currentTarget = target;
    // With no target to chase, neither haveTarget nor havePosition is set, and the projectile
    // stays at the first waypoint until a contact or LifeTime ends it.
    haveTarget = currentTarget.Get() != nullptr;
}

// Places the projectile homingStep metres along the line from startPosition to the aim, which may
// move between calls. At a Speed of 10 and a fixed step of 0.02 s it gains 0.2 m per call. After 4
// m of a 10 m leg t is 0.4; if the aim comes closer and the leg shrinks to 8 m, t becomes 0.5,
// still 4 m from the start. The clamp keeps it from passing the aim.
void HomingProjectile::Advance(const Vector3& aim) {
    homingStep += Engine::Time::FixedDeltaTime() * Speed;
    const float leg = Vec3::Distance(startPosition, aim);
    // A leg of almost no length counts as finished, which avoids dividing by zero.
    const float t = leg > 1e-5f ? std::clamp(homingStep / leg, 0.0f, 1.0f) : 1.0f;
    const Vector3 at = startPosition + (aim - startPosition) * t;
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(at);
    if (Vec3::Distance(at, aim) > 1e-5f) transform.LookAt(aim);
    if (Engine::Rigidbody* body = rigidbody.Get()) {
        body->SetVelocity(Vec3::Zero);
        body->SetAngularVelocity(Vec3::Zero);
    }
}

void HomingProjectile::FixedUpdate() {
    if (!flying) return;
    // Checked ahead of the branches, so the limit holds for simple flights as well.
    if (Engine::Time::GetTime() - launchTime >= LifeTime) {
        onHit();
        return;
    }
    const Vector3 position = GetTransform().Position();
    if (isSimple) {
        if (!IsArmed() && Vec3::Distance(position, startPosition) >= SimpleArmingDistance)
            SetArmed(true);
        return;
    }
    if (homingToFirstPos) {
        Advance(currentTargetPos);
        if (Vec3::Distance(GetTransform().Position(), currentTargetPos) <= FirstPointReach) {
            homingToFirstPos = false;
            homingToTarget = true;
            // The second leg starts where the first ended. If homingStep were not reset too, the
            // projectile would jump forward by the length of the first leg.
            startPosition = GetTransform().Position();
            homingStep = 0.0f;
            SetArmed(true);
        }
        return;
    }
    if (!homingToTarget) return;
    if (haveTarget) {
        HitEntity* target = currentTarget.Get();
        // Once the target is gone the projectile holds its place, still armed, until something
        // touches it or LifeTime runs out.
        if (!target) return;
        Advance(target->GetTransform().Position() + target->NPCShootVectorOffset());
        return;
    }
    if (havePosition) {
        Advance(endPosition);
        if (Vec3::Distance(GetTransform().Position(), endPosition) <= EndPointReach)
            havePosition = false;
    }
}

void HomingProjectile::OnCollisionEnter(const Engine::Collision& col) {
    if (!flying || !IsArmed()) return;
    if (HitEntity* entity = EntityOn(col)) {
        const Vector3 point =
            col.ContactCount() > 0 ? col.GetContact(0).point : GetTransform().Position();
        const Vector3 normal = col.ContactCount() > 0 ? col.GetContact(0).normal : Vec3::Zero;
        entity->OnHit(DamageType::Explosion, currentOwner.Get(), ProjectileDamage, point, normal,
                      0.0f);
    }
    onHit();
}

void HomingProjectile::onHit() {
    if (!flying) return;
    // Explodes while currentOwner is still set, since DeInit clears it. The negative force selects
    // the explosion template's own.
    Explode(ExplosionDamage, -1.0f);
    DeInit();
}

void HomingProjectile::DeInit() {
    flying = false;
    ShowTrail(false);
    if (Engine::Rigidbody* body = rigidbody.Get()) {
        body->SetVelocity(Vec3::Zero);
        body->SetAngularVelocity(Vec3::Zero);
        body->SetUseGravity(configuredGravity);
    }
    SetArmed(false);
    // Prepare does not reset haveTarget or havePosition, so a flag left set here would send the
    // next flight after an old goal.
    homingToFirstPos = homingToTarget = haveTarget = havePosition = isSimple = false;
    currentOwner = nullptr;
    currentTarget = nullptr;
    RestoreConfigured();
    PoolManager::Instance().ReturnToPool(this);
}

}  // namespace Game::Weapons
