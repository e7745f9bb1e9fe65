/*
 * Swaps a humanoid's body for a pooled ragdoll when it is knocked down or dies, and reports the
 * player's attacks and kills to the factions. The ReplaceOnRagdoll overloads all end in the one
 * that takes a flag and gives out the object: it poses the ragdoll, hides the NPC and, if the NPC
 * may rise, sets up a wake-up driver. currentRagdoll marks a fall in progress and blocks a second
 * one until the pool takes the ragdoll back or DeInit clears it.
 */
#include "game/npc/HumanoidStatusNPC.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/character/sensors/CharacterWaterSensor.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/RagdollDrowning.h"
#include "game/npc/RagdollMark.h"
#include "game/npc/RagdollWakeUper.h"

namespace Game::Enemy {

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::FactionsManager;
using Game::Character::CharacterController::HitEntity;

namespace {
bool ByPlayer(const HitEntity* owner) {
    return owner && owner->Faction == Faction::Player;
}
}  // namespace

int HumanoidStatusNPC::SmallDynamicLayerNumber = -1;

void HumanoidStatusNPC::Awake() {
    BaseStatusNPC::Awake();
    if (SmallDynamicLayerNumber == -1)
        SmallDynamicLayerNumber = Engine::LayerMask::NameToLayer("SmallDynamic");
    if (!WaterSensor) WaterSensor = GetComponent<Game::Character::CharacterWaterSensor>();
}

void HumanoidStatusNPC::Init() {
    BaseStatusNPC::Init();
    if (Game::Character::CharacterWaterSensor* sensor = WaterSensor.Get()) sensor->Init(this);
}

void HumanoidStatusNPC::DeInit() {
    BaseStatusNPC::DeInit();
    IsInWater = false;
    // The ragdoll is only let go of here, not returned, so a corpse can lie on after its NPC is
    // reset.
    currentRagdoll.Reset();
    currentWakeUper.Reset();
}

void HumanoidStatusNPC::OnCollisionSpecific(const Engine::Collision*) {
    if (Ragdollable) ReplaceOnRagdoll(!Dead);
}

// A counter of 1.5 makes one call a hit of 12 * 1.5 = 18. It has no owner, so OnHit does not
// report it as an attack by the player.
void HumanoidStatusNPC::Drowning(float waterHeight, float drowningDamageCounter) {
    IsInWater = true;
    // The sensor calls four times a second: the damage is per call, not per second.
    OnHit(DamageType::Water, nullptr, DeductedHpForDrowning * drowningDamageCounter,
          Engine::Vec3::Zero, Engine::Vec3::Zero, 0.0f);
    LastWaterHeight = waterHeight;
}

void HumanoidStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage,
                              const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                              float defenceReduction) {
    if (ByPlayer(owner)) FactionsManager::Instance().PlayerAttackHuman(this);
    BaseStatusNPC::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::OnDie() {
    // A repeated call on a dead NPC ends here, with no second crime report and no second ragdoll.
    if (Dead) return;
    if (ByPlayer(LastHitOwner.Get())) FactionsManager::Instance().CommitedACrime();
    // An NPC that dies while down keeps the ragdoll it has, and its wake-up driver, if any, is
    // told to let go. Only one without a ragdoll gets a new one, which will not rise.
    if (Game::Enemy::RagdollWakeUper* wakeUper = currentWakeUper.Get(); wakeUper && currentRagdoll)
        wakeUper->DeInitRagdoll(true, false, false);
    else if (!currentRagdoll)
        ReplaceOnRagdoll(false);
    BaseStatusNPC::OnDie();
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp) {
    Engine::SceneObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(float health, Engine::SceneObject*& ragdoll) {
    ReplaceOnRagdoll(health > 0.0f, ragdoll);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, const Engine::Vector3& forceVector) {
    Engine::SceneObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
    if (!ragdoll) return;
    if (Engine::Transform* hips = ragdoll->GetTransform().Find(HipsPath))
        if (auto* body = hips->GetSceneObject().GetComponent<Engine::Rigidbody>())
            body->AddForce(forceVector, Engine::ForceMode::Impulse);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, Engine::SceneObject*& ragdoll) {
    ragdoll = nullptr;
    Engine::SceneObject* prefab = Ragdoll.Get();
    if (!prefab || currentRagdoll) return;
    // Only a final fall looks for a ragdoll made for the last damage type; an NPC that may rise,
    // or a transformer, uses its own template.
    if (!canWakeUp && !IsTransformer)
        if (const auto* deaths = Game::Character::CharacterController::PlayerDieManager::Instance())
            if (Engine::SceneObject* specific = deaths->GetSpecificRagdoll(LastDamageType))
                prefab = specific;
    PoolManager& pool = PoolManager::Instance();
    Engine::SceneObject* taken = nullptr;
    try {
        taken = pool.GetFromPool(*prefab);
    } catch (const Game::GameException&) {
        // A full pool: handled below like an empty one.
    }
    if (!taken) {
        // Logged rather than thrown: the NPC stays on its feet, or dies without a body.
        Engine::Debug::LogError("Current ragdoll for object " + GetSceneObject().Name() +
                                " not inited!");
        return;
    }
    currentRagdoll = taken;
    // The ragdoll can go back to the pool without this NPC asking; the event then clears
    // currentRagdoll, which would otherwise block the next fall.
    pool.AddBeforeReturnEvent(taken, PoolEvent::Of(this, &HumanoidStatusNPC::OnRagdollReturned));

    Engine::Transform& own = GetTransform();
    Engine::Transform& rt = taken->GetTransform();
    rt.SetPositionAndRotation(own.Position(), own.Rotation());
    // Damage 45 is cut to 30 and gives the hit vector times 30 / 5 = 6; damage 10 gives times 2.
    // This must come before CopyTransformRecurse, which hands the velocity to the bones.
    LastDamage = std::min(LastDamage, VelocityTreshold);
    ragdollStartVelocity = LastHitVector * LastDamage / VelocityReduction;

    // Inactive while its bones take over the pose, so the ragdoll comes alive in the finished one.
    // The NPC is hidden only after its pose has been read.
    taken->SetActive(false);
    const Game::Enemy::BaseNPC* npc = BaseNPC.Get();
    const Engine::SceneObject* model = npc ? npc->RootModel.Get() : nullptr;
    CopyTransformRecurse(model ? model->GetTransform() : own, *taken);
    taken->SetActive(true);
    rt.SetParent(nullptr);
    ragdoll = taken;
    GetSceneObject().SetActive(false);

    Engine::Transform* hips = GetRagdollHips();
    if (IsInWater && hips) {
        auto* drowning = taken->GetComponent<RagdollDrowning>();
        if (!drowning) drowning = taken->AddComponent<RagdollDrowning>();
        drowning->Init(*hips, LastWaterHeight);
    }
    if (!canWakeUp) {
        if (hips && !hips->GetSceneObject().GetComponent<RagdollMark>())
            hips->GetSceneObject().AddComponent<RagdollMark>();
        if (RagdollDestroyTime > 0.0f) pool.ReturnToPoolWithDelay(taken, RagdollDestroyTime);
        return;
    }
    Engine::SceneObject* wakeUpPrefab = RagdollWakeUper.Get();
    if (!wakeUpPrefab) return;
    // A driver already under the ragdoll is used again; otherwise one is taken from the pool, and
    // that needs hips to hang on.
    auto* wakeUper = taken->GetComponentInChildren<Game::Enemy::RagdollWakeUper>();
    if (!wakeUper && hips) {
        wakeUper = pool.GetFromPool<Game::Enemy::RagdollWakeUper>(*wakeUpPrefab);
        if (wakeUper) {
            wakeUper->GetTransform().SetParent(hips, false);
            wakeUper->GetTransform().SetLocalPositionAndRotation(Engine::Vec3::Zero,
                                                                 Engine::Quat::Identity);
        }
    }
    if (!wakeUper) return;
    currentWakeUper = wakeUper;
    wakeUper->Init(GetSceneObject(), Health.Max, Health.Current, Defence, Faction);
}

void HumanoidStatusNPC::OnRagdollReturned(Engine::SceneObject& ragdoll) {
    // After DeInit an older ragdoll may come back while a newer one stands in; it must not clear
    // the newer one's references.
    if (currentRagdoll.Get() == &ragdoll) {
        currentRagdoll.Reset();
        currentWakeUper.Reset();
    }
    // A drowning of this fall must not follow the ragdoll into its next use.
    if (auto* drowning = ragdoll.GetComponent<RagdollDrowning>()) Engine::Destroy(drowning);
}

Game::Enemy::RagdollWakeUper* HumanoidStatusNPC::CurrentWakeUper() const {
    return currentWakeUper.Get();
}

Engine::Transform* HumanoidStatusNPC::GetRagdollHips() const {
    const Engine::SceneObject* ragdoll = currentRagdoll.Get();
    return ragdoll ? ragdoll->GetTransform().Find(HipsPath) : nullptr;
}

// Children are paired by name, the first match winning; a ragdoll part without a namesake keeps
// its local pose, layer and speed, and so does everything below it. A parent is placed before its
// children, because moving it afterwards would carry them out of their world positions.
void HumanoidStatusNPC::CopyTransformRecurse(const Engine::Transform& source,
                                             Engine::SceneObject& ragdoll) {
    const int smallDynamic = SmallDynamicLayerNumber;
    Engine::Transform& part = ragdoll.GetTransform();
    part.SetPositionAndRotation(source.Position(), source.Rotation());
    part.SetLocalScale(source.LocalScale());
    if (smallDynamic >= 0) ragdoll.SetLayer(smallDynamic);
    if (auto* body = ragdoll.GetComponent<Engine::Rigidbody>())
        body->SetVelocity(ragdollStartVelocity);
    for (Engine::Transform* child : part.Children())
        for (Engine::Transform* match : source.Children())
            if (match->GetSceneObject().Name() == child->GetSceneObject().Name()) {
                CopyTransformRecurse(*match, child->GetSceneObject());
                break;
            }
}

}  // namespace Game::Enemy
