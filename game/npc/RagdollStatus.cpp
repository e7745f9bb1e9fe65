/*
 * Stands in for a hidden body while its ragdoll is down: it gathers the ragdoll's rigidbodies,
 * puts hit receivers on the named bones and passes damage and death on through the wake-up driver.
 * Init opens a phase and DeInit closes it; the body list filled between them is what the force,
 * straightening and kinematic calls work on, so outside a phase they do nothing. A routine polls
 * the receivers' speeds and tells the driver when the ragdoll lies still.
 */
#include "game/npc/RagdollStatus.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/registry/EntityManager.h"
#include "game/character/sensors/CharacterWaterSensor.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/RagdollDamageReciever.h"
#include "game/npc/RagdollWakeUper.h"

namespace Game::Enemy {

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::Extras::EntityManager;

void RagdollStatus::Awake() {
    HitEntity::Awake();
    if (!wakeUper) wakeUper = GetComponent<RagdollWakeUper>();
    if (!WaterSensor) WaterSensor = GetComponent<Game::Character::CharacterWaterSensor>();
}

// Every Init needs a DeInit before the next one. The receiver list is emptied only there, so a
// second Init would list the same receivers twice, and the cached bodies would still be those of
// the earlier ragdoll.
void RagdollStatus::Init(float maxHp, float currentHp,
                         const Game::Character::CharacterController::Defence& defence,
                         Engine::SceneObject& rootObject,
                         Game::Character::CharacterController::Faction faction) {
    mainRootObject = &rootObject;
    EntityManager::Instance().RegisterLivingRagdoll(this);
    Health.Max = maxHp;
    Health.Current = currentHp;
    // A copy: the body keeps its own record while the ragdoll stands in for it.
    Defence.Set(defence);
    Dead = false;
    Faction = faction;
    const RagdollWakeUper* driver = wakeUper.Get();
    canNotWakeUpSpeed =
        driver && driver->IsPlayer() ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;
    if (!rigidbodiesCached) {
        rigidbodies.clear();
        for (Engine::Rigidbody* body : rootObject.GetComponentsInChildren<Engine::Rigidbody>(true))
            rigidbodies.emplace_back(body);
        rigidbodiesCached = true;
    }
    if (Game::Character::CharacterWaterSensor* sensor = WaterSensor.Get()) sensor->Init(this);

    for (const Engine::Ref<Engine::Rigidbody>& ref : rigidbodies) {
        Engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        Engine::SceneObject& bone = body->GetSceneObject();
        const std::string& name = bone.Name();
        if (std::find(SourcedBonesNames.begin(), SourcedBonesNames.end(), name) ==
            SourcedBonesNames.end())
            continue;
        // A receiver left on the bone by an earlier phase is used again, so a ragdoll that comes
        // back from the pool doesn't gain a second one that would count each hit twice.
        auto* reciever = bone.GetComponent<RagdollDamageReciever>();
        if (!reciever) reciever = bone.AddComponent<RagdollDamageReciever>();
        damageRecievers.emplace_back(reciever);
        reciever->RdStatus = this;
        reciever->Faction = faction;
        reciever->SetNPCShootVectorOffset(Engine::Vec3::Zero);
        reciever->rootParent = &rootObject;
        reciever->DamageMultiplier =
            name == HeadName ? HeadDamageMultiplier : DefaultDamageMultiplier;
        if (name != ChestName) continue;
        Engine::SceneObject* source = BoneSource.Get();
        Engine::SceneObject* sensor =
            source ? PoolManager::Instance().GetFromPool(*source) : nullptr;
        if (!sensor) break;
        sensor->GetTransform().SetParent(&bone.GetTransform(), false);
        sensor->GetTransform().SetLocalPositionAndRotation(Engine::Vec3::Zero,
                                                           Engine::Quat::Identity);
        reciever->RecieverSensor = sensor;
        chestSensor = sensor;
    }
}

void RagdollStatus::DeInit() {
    // The receiver components stay on their bones, but without a status or sensor to refer to.
    // Anything that needs the list of bodies, such as SetBodiesKinematic, has to run before this
    // call.
    for (const Engine::Ref<RagdollDamageReciever>& ref : damageRecievers) {
        if (RagdollDamageReciever* reciever = ref.Get()) {
            reciever->RdStatus.Reset();
            reciever->RecieverSensor.Reset();
        }
    }
    damageRecievers.clear();
    if (Engine::SceneObject* sensor = chestSensor.Get())
        PoolManager::Instance().ReturnToPool(sensor);
    chestSensor.Reset();
    rigidbodies.clear();
    rigidbodiesCached = false;
    EntityManager::Instance().UnregisterRagdoll(this);
}

void RagdollStatus::CheckWakeUpAbility() {
    if (GetSceneObject().ActiveInHierarchy()) StartRoutine(WakeUpCheck());
}

bool RagdollStatus::AtRest() const {
    // A speed exactly at the limit still counts as rest, and so does an empty receiver list. For
    // an NPC, bones at 0.05 and 0.12 m/s keep the ragdoll down, because 0.12 is above 0.1.
    for (const Engine::Ref<RagdollDamageReciever>& ref : damageRecievers)
        if (const RagdollDamageReciever* reciever = ref.Get();
            reciever && reciever->Magnitude() > canNotWakeUpSpeed)
            return false;
    return true;
}

Engine::Routine RagdollStatus::WakeUpCheck() {
    co_await Engine::WaitForSeconds(BeginCheckWakeUpAbilityTime);
    for (;;) {
        // The driver is looked up again on each round, since it may be gone after a wait. The
        // routine also ends once rest is reported; RagdollAgain starts a new one if the ragdoll
        // falls again.
        RagdollWakeUper* driver = wakeUper.Get();
        if (!driver) co_return;
        if (AtRest()) {
            driver->SetRagdollWakeUpStatus(true);
            co_return;
        }
        driver->TryWakeup();
        co_await Engine::WaitForSeconds(CheckWakeUpAbilityPeriod);
    }
}

void RagdollStatus::ApplyForce(const Engine::Rigidbody* bodyPart, const Engine::Vector3& force) {
    for (const Engine::Ref<Engine::Rigidbody>& ref : rigidbodies)
        if (Engine::Rigidbody* body = ref.Get())
            body->AddForce(body == bodyPart ? force * ToSpecificBodyForceCounter : force,
                           Engine::ForceMode::VelocityChange);
}

void RagdollStatus::StraightenBones() const {
    for (const Engine::Ref<Engine::Rigidbody>& ref : rigidbodies)
        if (Engine::Rigidbody* body = ref.Get()) {
            // Rest here means no local rotation against the parent bone. Repeated calls close in
            // on it without reaching it: a joint bent by 40 degrees goes to 20, then to 10.
            Engine::Transform& t = body->GetTransform();
            t.SetLocalRotation(
                Engine::Quat::Slerp(t.LocalRotation(), Engine::Quat::Identity, 0.5f));
        }
}

void RagdollStatus::SetBodiesKinematic(bool kinematic) const {
    for (const Engine::Ref<Engine::Rigidbody>& ref : rigidbodies)
        if (Engine::Rigidbody* body = ref.Get()) body->SetIsKinematic(kinematic);
}

void RagdollStatus::OnHit(DamageType damageType, HitEntity* owner, float damage,
                          const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                          float defenceReduction) {
    RagdollWakeUper* driver = wakeUper.Get();
    // The flag is copied before the hit is worked out, so that the body already carries it should
    // this hit prove fatal.
    if (driver)
        if (HitEntity* body = driver->OriginHitEntity()) body->KilledByAbillity = KilledByAbillity;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    if (driver) driver->OnHealthChange(damage);
}

void RagdollStatus::OnDie() {
    // The flag is raised before the body is told, so a call that comes back here during the death
    // handling stops at once. Init lowers it again for the next phase.
    if (Dead) return;
    Dead = true;
    RagdollWakeUper* driver = wakeUper.Get();
    if (!driver) return;
    if (HitEntity* body = driver->OriginHitEntity()) {
        body->KilledByAbillity = KilledByAbillity;
        body->Die(LastHitOwner.Get());
    }
    // An NPC's phase ends here, with the body marked dead and its death handling run. A player's
    // phase is left open by this method.
    if (!driver->IsPlayer()) driver->DeInitRagdoll(true, true, false);
}

void RagdollStatus::Drowning(float waterHeight, float) {
    // Floating is set up first, while the driver still has its bones and root; the death below can
    // send the driver back to the pool. On an already dead ragdoll the call only passes the new
    // water height on.
    if (RagdollWakeUper* driver = wakeUper.Get()) driver->Drowning(waterHeight);
    if (Dead) return;
    // Dying may end the phase and drop the body cache: the ragdoll's own bodies are stopped.
    Engine::SceneObject* root = mainRootObject.Get();
    OnDie();
    if (!root) return;
    for (Engine::Rigidbody* body : root->GetComponentsInChildren<Engine::Rigidbody>(true)) {
        body->SetVelocity(Engine::Vec3::Zero);
        body->SetAngularVelocity(Engine::Vec3::Zero);
    }
}

}  // namespace Game::Enemy
