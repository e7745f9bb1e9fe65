#include "game/npc/SmartHumanoidController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/core/util/GameException.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/RagdollStatus.h"
#include "game/npc/RagdollWakeUper.h"

namespace Game::Enemy {

using Engine::Vector3;
using Game::Character::CharacterController::FactionsManager;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerManager;
using Game::Character::CharacterController::Relations;

namespace {

using Callback = Engine::Callback<HitEntity*>;

bool InActiveSector(const Vector3& at) {
    try {
        return SectorManager::Instance().IsInActiveSector(at);
    } catch (const Game::GameException&) {
        // A scene without sectors is all active.
        return true;
    }
}

// Squared distance from the point to the target's main collider, or to its position.
float RangeTo(const Vector3& from, const HitEntity& target) {
    const Engine::Collider* c = target.MainCollider.Get();
    const Vector3 to = c ? c->ClosestPoint(from) : target.GetTransform().Position();
    return Engine::Vec3::SqrMagnitude(to - from);
}

// Whether the entity stands for the hero: his body, his seat or his ragdoll.
bool IsHeroEntity(const HitEntity* e, bool withRagdoll) {
    if (dynamic_cast<const Player*>(e)) return true;
    if (const auto* driver = dynamic_cast<const DriverStatus*>(e); driver && driver->IsPlayer)
        return true;
    if (!withRagdoll) return false;
    const auto* ragdoll = dynamic_cast<const RagdollStatus*>(e);
    const RagdollWakeUper* w = ragdoll ? ragdoll->wakeUper.Get() : nullptr;
    return w && w->IsPlayer();
}

}  // namespace

void SmartHumanoidController::Awake() {
    velocityFilter.emplace(10, 1.0f);
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
    if (!AnimationController)
        AnimationController = GetComponent<SmartHumanoidAnimationController>();
}

void SmartHumanoidController::AddTarget(HitEntity* target, bool secondary) {
    if (!IsInited() || !target) return;
    BaseNPC* npc = CurrentControlledNpc();
    const BaseStatusNPC* own = npc ? npc->StatusNpc.Get() : nullptr;
    if (!own || target == own) return;
    if (target->GetTransform().IsChildOf(npc->GetTransform())) return;
    if (FactionsManager::Instance().GetRelations(own->Faction, target->Faction) ==
        Relations::Friendly)
        return;
    auto& list = secondary ? secondaryTargets : primaryTargets;
    if (std::find(list.begin(), list.end(), target) == list.end()) list.emplace_back(target);
}

void SmartHumanoidController::AddPersonalTarget(HitEntity* target) {
    if (!IsInited() || !target) return;
    const BaseStatusNPC* own = currentStatus.Get();
    if (!own || FactionsManager::Instance().GetRelations(own->Faction, target->Faction) ==
                    Relations::Friendly)
        return;
    if (std::find(personalTargets.begin(), personalTargets.end(), target) == personalTargets.end())
        personalTargets.emplace_back(target);
    AddTarget(target, false);
}

void SmartHumanoidController::RemoveTarget(HitEntity* target, bool fromSighnLine) {
    if (!IsInited()) return;
    // Out of sight is not out of mind for the hero.
    if (fromSighnLine && dynamic_cast<Player*>(target)) return;
    auto drop = [target](std::vector<Engine::Ref<HitEntity>>& list) {
        list.erase(std::remove(list.begin(), list.end(), target), list.end());
    };
    if (currentActionState != ActionState::RunOut) drop(primaryTargets);
    drop(secondaryTargets);
}

void SmartHumanoidController::Forget(const HitEntity* target) {
    for (auto* list : {&personalTargets, &primaryTargets, &secondaryTargets})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [target](const Engine::Ref<HitEntity>& r) {
                                       return r.Get() == target || !r;
                                   }),
                    list->end());
}

void SmartHumanoidController::Init(BaseNPC& controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    if (const SpecificNPCLinks* links = controlledNPC.SpecificNpcLinks.Get()) {
        NPCActionType = links->SmartActionType;
        SprintDurationTime = links->SmartSprintTime;
    }
    currentStatus = controlledNPC.StatusNpc;
    if (BaseStatusNPC* status = currentStatus.Get())
        status->OnHitEvent.Add(Callback::Of(this, &SmartHumanoidController::AggroOnHitEvent));
    rootTransform = &controlledNPC.GetTransform();
    if (SmartHumanoidAnimationController* driver = AnimationController.Get())
        driver->Init(controlledNPC);
    personalTargets.clear();
    primaryTargets.clear();
    secondaryTargets.clear();
    currentActionState = ActionState::None;
    enemyTarget.Reset();
    attackEnemy = moveToDestination = false;
    changeOnDummy = false;
    backToTargetSearching = 0.0f;
    searchingStartTime = 0.0f;
    smoothedSpeed = 0.0f;
    if (velocityFilter) velocityFilter->Reset(Engine::Vector2(0.0f));
}

void SmartHumanoidController::DeInit() {
    if (BaseStatusNPC* status = currentStatus.Get()) {
        if (changeOnDummy)
            status->OnHitEvent.Remove(
                Callback::Of(this, &SmartHumanoidController::ResetSearchTimer));
        status->OnHitEvent.Remove(Callback::Of(this, &SmartHumanoidController::AggroOnHitEvent));
    }
    changeOnDummy = false;
    backToTargetSearching = 0.0f;
    currentStatus.Reset();
    rootTransform.Reset();
    personalTargets.clear();
    primaryTargets.clear();
    secondaryTargets.clear();
    enemyTarget.Reset();
    currentActionState = ActionState::None;
    if (SmartHumanoidAnimationController* driver = AnimationController.Get()) driver->DeInit();
    BaseControllerNPC::DeInit();
}

void SmartHumanoidController::InitBackToDummyLogic() {
    if (!IsInited() || changeOnDummy) return;
    if (BaseStatusNPC* status = currentStatus.Get())
        status->OnHitEvent.Add(Callback::Of(this, &SmartHumanoidController::ResetSearchTimer));
    changeOnDummy = true;
    backToTargetSearching = BackToTargetSearchingTime;
}

void SmartHumanoidController::AggroOnHitEvent(HitEntity* attacker) {
    AddPersonalTarget(attacker);
}

void SmartHumanoidController::ResetSearchTimer(HitEntity*) {
    backToTargetSearching = BackToTargetSearchingTime;
}

// ---------------------------------------------------------------------------------------------
// Decisions, twice a second

void SmartHumanoidController::FixedUpdate() {
    if (IsInited() && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

HitEntity* SmartHumanoidController::FindNearesEnemyTarget(float& minRange) {
    minRange = std::numeric_limits<float>::infinity();
    const BaseStatusNPC* own = currentStatus.Get();
    const Engine::Transform* root = rootTransform.Get();
    if (!own || !root) return nullptr;
    FactionsManager& factions = FactionsManager::Instance();
    const Vector3 from = root->Position();
    auto pick = [&](std::vector<Engine::Ref<HitEntity>>& list, bool personal) -> HitEntity* {
        HitEntity* best = nullptr;
        // A copy of the refs: entries may leave the lists as they are looked at.
        for (size_t i = 0; i < list.size();) {
            HitEntity* e = list[i].Get();
            if (!e) {
                Forget(nullptr);
                continue;
            }
            const Relations r = factions.GetRelations(own->Faction, e->Faction);
            const bool wanted = personal ? r != Relations::Friendly
                                         : (r == Relations::Hostile ||
                                            (IsFCKingManiac && r != Relations::Friendly));
            if (!wanted) {
                ++i;
                continue;
            }
            if (!e->IsActiveAndEnabled()) {
                // The hero changed body, took a seat or lies as a ragdoll: follow him there.
                const auto* players = PlayerManager::Instance();
                const bool hero = IsHeroEntity(e, personal);
                HitEntity* now = hero && players ? players->PlayerAsTarget() : nullptr;
                const bool keep =
                    dynamic_cast<Player*>(e) && players && players->IsGettingInOrOut();
                if (!keep) Forget(e);
                if (now && now != e) personal ? AddPersonalTarget(now) : AddTarget(now, false);
                if (keep) ++i;
                continue;
            }
            if (e->IsDead()) {
                Forget(e);
                continue;
            }
            const float range = RangeTo(from, *e);
            if (range < minRange) {
                minRange = range;
                best = e;
            }
            ++i;
        }
        return best;
    };
    if (HitEntity* t = pick(personalTargets, true)) return t;
    if (HitEntity* t = pick(primaryTargets, false)) return t;
    return pick(secondaryTargets, false);
}

void SmartHumanoidController::SlowUpdate() {
    float minRange = 0.0f;
    HitEntity* target = FindNearesEnemyTarget(minRange);
    enemyTarget = target;
    rangeToNearestTarget = minRange;
    attackEnemy = moveToDestination = false;
    if (target) {
        backToTargetSearching = BackToTargetSearchingTime;
        searchingStartTime = 0.0f;
        const BaseStatusNPC* own = currentStatus.Get();
        switch (NPCActionType) {
            case ActionType::Coward:
                RunAwayFromTarget(target);
                break;
            case ActionType::Neutral:
                if (own && own->Health.Current > 0.3f * own->Health.Max)
                    UpdateEnemyState();
                else
                    RunAwayFromTarget(target);
                break;
            case ActionType::Agressive:
                UpdateEnemyState();
                break;
        }
        return;
    }
    if (changeOnDummy && backToTargetSearching <= 0.0f)
        SearchForTarget();
    else if (backToTargetSearching > 0.0f)
        backToTargetSearching -= Engine::Time::FixedDeltaTime();
    currentActionState = ActionState::None;
}

void SmartHumanoidController::UpdateEnemyState() {
    // Without a way to the target on foot the NPC stands and turns to face it.
    if (const HitEntity* target = enemyTarget.Get())
        enemyTargetPosition = target->GetTransform().Position();
    currentActionState = ActionState::Enemy;
}

void SmartHumanoidController::RunAwayFromTarget(HitEntity* target) {
    const float now = Engine::Time::GetTime();
    if (currentActionState != ActionState::RunOut) startRunTime = now;
    if (rootTransform && InActiveSector(rootTransform->Position())) {
        moveToDestination = true;
        moveSpeed =
            now <= startRunTime + SprintDurationTime ? RunSpeed * RunOutSpeedCounter : RunSpeed;
        currentActionState = ActionState::RunOut;
        return;
    }
    RemoveTarget(target, false);
    IsFCKingManiac = false;
    moveSpeed = WalkSpeed;
}

void SmartHumanoidController::SearchForTarget() {
    const float now = Engine::Time::GetTime();
    if (searchingStartTime == 0.0f) searchingStartTime = now;
    if (now - searchingStartTime < BackToDummyTime) return;
    searchingStartTime = 0.0f;
    if (BaseNPC* npc = CurrentControlledNpc()) npc->ChangeController(npc->QuietControllerType);
}

// ---------------------------------------------------------------------------------------------
// Input, once a frame

Vector3 SmartHumanoidController::SmoothVelocityVector(const Vector3& v) {
    velocityFilter->AddSample({v.x, v.z});
    const Engine::Vector2 a = velocityFilter->GetValue();
    return Engine::Vec3::Normalize(Vector3(a.x, 0.0f, a.y));
}

void SmartHumanoidController::Update() {
    if (!IsInited()) return;
    SmartHumanoidAnimationController* driver = AnimationController.Get();
    if (!driver || driver->CantMove()) return;
    GetTransform().SetLocalPositionAndRotation(Engine::Vec3::Zero, Engine::Quat::Identity);
    // No weapon yet: neither aim nor attack.
    currentAttackState = {};
    ProceedMove();
}

void SmartHumanoidController::ProceedMove() {
    const Engine::Transform& root = *rootTransform.Get();
    const Vector3 at = root.Position();
    const Vector3 up = Engine::Vec3::Up * TargetHeightOffset;
    Vector3 move{0.0f};
    float speedTarget = 0.0f;
    Vector3 look = at + root.Forward() + up;
    const HitEntity* enemy = enemyTarget.Get();
    if (moveToDestination) {
        if (currentActionState == ActionState::RunOut && enemy) {
            move = SmoothVelocityVector(at - enemy->GetTransform().Position());
            speedTarget = moveSpeed;
            look = at + move + up;
        }
    } else {
        look = enemyTargetPosition + up;
        if (enemy) {
            move = Engine::Vec3::Normalize(enemyTargetPosition - at);
            moveSpeed = 0.01f;
        }
    }
    smoothedSpeed =
        Engine::Mathf::Lerp(smoothedSpeed, speedTarget, LerpMult * Engine::Time::DeltaTime());
    input.CamMove = move * moveSpeed;
    input.InputMove = {0.0f, smoothedSpeed, 0.0f};
    input.LookPos = look;
    input.SmoothAimRotation = input.AimTurn = true;
    input.AttackState = currentAttackState;
    AnimationController->Move(input);
}

bool SmartHumanoidController::OnNpcAnimatorMove() {
    SmartHumanoidAnimationController* driver = AnimationController.Get();
    if (!IsInited() || !driver) return false;
    driver->OnNpcAnimatorMove();
    return true;
}

void SmartHumanoidController::OnNpcAnimatorIK(int) {
    if (SmartHumanoidAnimationController* driver = AnimationController.Get(); IsInited() && driver)
        driver->OnNpcAnimatorIK();
}

}  // namespace Game::Enemy
