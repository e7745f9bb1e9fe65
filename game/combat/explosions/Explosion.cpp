/*
 * Runs a whole explosion inside one Init call: Run stores the strength and plays the effect,
 * Process deals with the colliders in range, and PutAway restores the template values and returns
 * the copy to the pool. Process works out one Target per collider and passes it to the handler for
 * a prop, an entity or a marked ragdoll. Entities already hurt are remembered for the run, so a
 * body with many colliders is hit once.
 */
#include "game/combat/explosions/Explosion.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/effects/ExplosionSFX.h"
#include "game/character/human/Human.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/stash/PseudoDynamicObject.h"
#include "game/npc/BodyPartDamageReciever.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/RagdollMark.h"
#include "game/npc/RagdollStatus.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Weapons {

using Engine::Vector3;
namespace Vec3 = Engine::Vec3;
using Game::Character::CharacterController::Human;

namespace {
// The most entities one run is expected to hurt; the list grows beyond it if it must.
constexpr size_t ExpectedEntities = 100;
// The most colliders one run looks at; the query fills this many at most.
constexpr size_t MaxColliders = 256;

bool IsIgnored(const Engine::Collider& collider, Explosion::IgnoredObjects ignored) {
    const Engine::Transform& at = collider.GetTransform();
    // Naming a root object also covers the colliders on its children; null entries are skipped.
    for (Engine::SceneObject* object : ignored)
        if (object && at.IsChildOf(object->GetTransform())) return true;
    return false;
}
}  // namespace

void Explosion::Awake() {
    // Must be read before the first Init, which overwrites these fields; PutAway copies them back
    // after each run.
    configuredMaxDamage = MaxDamage;
    configuredRange = ExplosionRange;
    configuredForce = MaxForce;
    explodedEntities.reserve(ExpectedEntities);
    overlaps.assign(MaxColliders, nullptr);
}

void Explosion::Init(HitEntity* initiator, IgnoredObjects ignored) {
    Run(initiator, MaxDamage, ExplosionRange, ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange,
                     IgnoredObjects ignored) {
    Run(initiator, maxDamage, explosionRange, ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, float force,
                     IgnoredObjects ignored) {
    // Process reads the force from this field, so it has to be set before Run.
    MaxForce = force;
    Run(initiator, maxDamage, explosionRange, ignored);
}

void Explosion::Run(HitEntity* initiator, float maxDamage, float explosionRange,
                    IgnoredObjects ignored) {
    explosionInitiator = initiator;
    currentMaxDamage = MaxDamage = maxDamage;
    ExplosionRange = explosionRange;
    if (auto* sfx = Game::Character::Extras::ExplosionSFX::Instance())
        sfx->Emit(GetTransform().Position(), ExplosionFxPrefab.Get());
    Process(ignored);
    // Comes last: it clears the initiator and the strength that Process and the hit handlers still
    // read.
    PutAway();
}

void Explosion::PutAway() {
    explosionInitiator = nullptr;
    MaxDamage = configuredMaxDamage;
    ExplosionRange = configuredRange;
    MaxForce = configuredForce;
    PoolManager::Instance().ReturnToPool(this);
}

void Explosion::Process(IgnoredObjects ignored) {
    const Vector3 origin = GetTransform().Position();
    // A range of 0 or less reaches nothing, and must not divide by zero below.
    if (!(ExplosionRange > 0.0f)) return;
    const int found =
        Engine::Physics::OverlapSphereNonAlloc(origin, ExplosionRange, overlaps, AffectedLayerMask);
    for (int i = 0; i < found; ++i) {
        Engine::Collider* collider = overlaps[static_cast<size_t>(i)];
        if (!collider || IsIgnored(*collider, ignored)) continue;
        Target target;
        target.collider = collider;
        // Distance is measured to the nearest point of the bounds, not to the object's centre, so
        // a large target is hit as hard as its closest side.
        target.position = collider->ClosestPointOnBounds(origin);
        Vector3 toTarget = target.position - origin;
        const float distance = Vec3::Magnitude(toTarget);
        // Inside or touching the bounds there is no way out from the centre: up it goes.
        target.direction = distance > 1e-4f ? toTarget / distance : Vec3::Up;
        // With range 10 and a target 2.5 away the falloff is 0.75: 100 damage becomes 75 and a
        // force of 1000 becomes 750.
        const float falloff = std::clamp(1.0f - distance / ExplosionRange, 0.0f, 1.0f);
        target.force = MaxForce * falloff;
        target.damage = currentMaxDamage * falloff;

        Engine::SceneObject& object = collider->GetSceneObject();
        // The first match wins, so an object carrying several of these components is handled once,
        // as the earliest kind in this chain.
        if (object.GetComponent<PseudoDynamicObject>()) {
            HandleProp(object, target);
        } else if (auto* part = object.GetComponent<Game::Enemy::BodyPartDamageReciever>()) {
            // The hit box stands for its body; its own weight is not used here.
            HandleEntity(part->RerouteEntity.Get(), target);
        } else if (auto* entity = object.GetComponent<HitEntity>()) {
            HandleEntity(entity, target);
        } else if (object.GetComponent<Game::Enemy::RagdollMark>()) {
            HandleMarkedRagdoll(object, target);
        }
    }
    // Clearing keeps the capacity for the next run and leaves no entity pointers behind in the
    // pooled copy.
    explodedEntities.clear();
}

bool Explosion::IsShielded(const Target& target) const {
    // An empty mask means that nothing gives cover, and it saves the line test.
    if (ExplosionBlockerLayerMask == 0) return false;
    return Engine::Physics::Linecast(GetTransform().Position(), target.position,
                                     ExplosionBlockerLayerMask);
}

void Explosion::HandleEntity(HitEntity* entity, const Target& target) {
    if (!entity || !entity->IsActiveAndEnabled()) return;
    // The first collider that gets through sets the damage, even if another of the same body is
    // nearer.
    if (std::find(explodedEntities.begin(), explodedEntities.end(), entity) !=
        explodedEntities.end())
        return;
    // Tested before the entity is remembered, so a covered limb does not spare a body whose other
    // limb is in the open.
    if (IsShielded(target)) return;
    entity->OnHit(DamageType, explosionInitiator, target.damage, target.position, target.direction,
                  0.0f);
    explodedEntities.push_back(entity);
    // Thrown only after OnHit, so the Dead checks in ThrowEntity see the state that the hit left.
    if (ChangeHumanOnRagdoll) ThrowEntity(*entity, target);
}

void Explosion::ThrowEntity(HitEntity& entity, const Target& target) {
    // The constant upward part is added after scaling, so it remains even where the falloff is 0.
    const Vector3 throwForce = target.direction * target.force * ForceMultipliers.human + Vec3::Up;
    if (auto* human = dynamic_cast<Human*>(&entity)) {
        if (!human->Dead && !human->RDExpInvul()) human->ReplaceOnRagdoll(true, throwForce, false);
        return;
    }
    if (auto* npc = dynamic_cast<Game::Enemy::HumanoidStatusNPC*>(&entity)) {
        if (!npc->Dead && npc->Ragdollable) npc->ReplaceOnRagdoll(true, throwForce);
        return;
    }
    if (dynamic_cast<Game::Enemy::RagdollStatus*>(&entity)) {
        PushBody(entity.GetSceneObject().GetComponent<Engine::Rigidbody>(), target,
                 ForceMultipliers.ragdoll);
        return;
    }
    if (auto* status = dynamic_cast<Game::Vehicle::VehicleStatus*>(&entity)) {
        Game::Vehicle::DrivableVehicle* vehicle = status->Vehicle();
        if (!vehicle) return;
        Engine::Rigidbody* body = vehicle->GetSceneObject().GetComponent<Engine::Rigidbody>();
        if (!body) return;
        const float m = dynamic_cast<Game::Vehicle::DrivableTank*>(vehicle)
                            ? ForceMultipliers.hevyVehicle
                            : ForceMultipliers.car;
        // The random lift varies how high vehicles jump: a level push of 750 with a roll of 0.5
        // adds 375 upward, before the multiplier.
        const Vector3 force =
            (target.direction + Vec3::Up * Engine::Random::Range(0.3f, 1.0f)) * target.force * m;
        const float s = target.direction.y >= 0.0f ? -1.0f : 1.0f;
        // The axis is level and at right angles to the push, and s turns the spin round for
        // targets below the centre. A push straight up gives a zero cross product and so no spin.
        // The mass factor keeps heavy vehicles from turning less for their weight.
        const Vector3 torque =
            Vec3::Cross(target.direction, Vec3::Up) * s * target.force * m * body->Mass();
        PushBody(body, target, force, torque);
    }
}

void Explosion::PushBody(Engine::Rigidbody* body, const Target& target, float multiplier) {
    PushBody(body, target, target.direction * target.force * multiplier, Vec3::Zero);
}

void Explosion::PushBody(Engine::Rigidbody* body, const Target& target, const Vector3& force,
                         const Vector3& torque) {
    // Marked ragdolls reach this point without an earlier cover test, so it is made here for every
    // body.
    if (!body || body->Mass() < MinMassToBeExploded || IsShielded(target)) return;
    body->AddForce(force, Engine::ForceMode::Impulse);
    if (torque != Vec3::Zero) body->AddTorque(torque, Engine::ForceMode::Impulse);
}

void Explosion::HandleProp(Engine::SceneObject& object, const Target& target) {
    // Props and marked ragdolls are not remembered like entities: each of their colliders in range
    // is handled by itself.
    if (IsShielded(target)) return;
    object.GetComponent<PseudoDynamicObject>()->ReplaceOnDynamic(
        target.direction * target.force * ForceMultipliers.PDO, Vec3::Zero);
}

void Explosion::HandleMarkedRagdoll(Engine::SceneObject& object, const Target& target) {
    // Waking is turned off before the push, and also when PushBody then refuses the body as too
    // light or shielded.
    if (auto* wakeUper = object.GetComponentInChildren<Game::Enemy::RagdollWakeUper>(true))
        wakeUper->SetRagdollWakeUpStatus(false);
    PushBody(object.GetComponent<Engine::Rigidbody>(), target, ForceMultipliers.ragdoll);
}

}  // namespace Game::Weapons
