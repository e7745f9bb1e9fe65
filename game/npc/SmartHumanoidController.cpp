// Sections: targets -> set-up -> decisions (twice a second) -> weapons -> input (once a frame).
#include "game/npc/SmartHumanoidController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/Weapon.h"
#include "game/core/flow/GameManager.h"
#include "game/core/util/GameException.h"
#include "game/core/world/SectorManager.h"
#include "game/economy/PickUpManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/RagdollDamageReciever.h"
#include "game/npc/RagdollStatus.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Enemy {

using Engine::Vector3;
using Game::Character::CharacterController::FactionsManager;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerManager;
using Game::Character::CharacterController::RangedAttackState;
using Game::Character::CharacterController::Relations;
using Game::Weapons::WeaponArchetype;

namespace {

using Callback = Engine::Callback<HitEntity*>;

// Fleeing NPCs ask this to find out whether running on still makes sense.
bool InActiveSector(const Vector3& at) {
    try {
        return SectorManager::Instance().IsInActiveSector(at);
    } catch (const Game::GameException&) {
        // A scene without sectors is all active.
        return true;
    }
}

// Measuring to the collider's surface makes a large target count as near when its side is near,
// even if its centre is not. A missing or disabled collider falls back to the entity's position.
Vector3 ClosestPointOf(const Vector3& from, const HitEntity& target) {
    const Engine::Collider* c = target.MainCollider.Get();
    return c && c->IsActiveAndEnabled() ? c->ClosestPoint(from) : target.GetTransform().Position();
}

// Squared distance from the point to the target's main collider, or to its position.
float RangeTo(const Vector3& from, const HitEntity& target) {
    return Engine::Vec3::SqrMagnitude(ClosestPointOf(from, target) - from);
}

// Whether the entity stands for the hero: his body, his seat or his ragdoll.
bool IsHeroEntity(const HitEntity* e, bool withRagdoll) {
    if (dynamic_cast<const Player*>(e)) return true;
    if (const auto* driver = dynamic_cast<const DriverStatus*>(e); driver && driver->IsPlayer)
        return true;
    // The ragdoll counts only when the caller asks for it, which NearestOf does for the personal
    // list alone.
    if (!withRagdoll) return false;
    const auto* ragdoll = dynamic_cast<const RagdollStatus*>(e);
    const RagdollWakeUper* w = ragdoll ? ragdoll->wakeUper.Get() : nullptr;
    return w && w->IsPlayer();
}

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Targets

void SmartHumanoidController::AddTarget(HitEntity* target, bool secondary) {
    // Turns away null, the NPC itself, anything attached to its body and friends of its faction.
    // Neutral entities do get in; NearestOf decides later whether they are attacked. The duplicate
    // check covers the chosen list only, so one entity may stand in both.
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

// Records someone the NPC has its own quarrel with, usually because of a hit. The personal list
// accepts any target that is not friendly, so a neutral attacker is fought back, although the
// primary list alone would pass him over.
void SmartHumanoidController::AddPersonalTarget(HitEntity* target) {
    if (!IsInited() || !target) return;
    const BaseStatusNPC* own = currentStatus.Get();
    if (!own || FactionsManager::Instance().GetRelations(own->Faction, target->Faction) ==
                    Relations::Friendly)
        return;
    if (std::find(personalTargets.begin(), personalTargets.end(), target) == personalTargets.end())
        personalTargets.emplace_back(target);
    // The target joins the primary list as well, where the usual hostility test applies to it.
    AddTarget(target, false);
}

void SmartHumanoidController::RemoveTarget(HitEntity* target, bool fromSighnLine) {
    if (!IsInited()) return;
    // Out of sight is not out of mind for the hero.
    if (fromSighnLine && dynamic_cast<Player*>(target)) return;
    auto drop = [target](std::vector<Engine::Ref<HitEntity>>& list) {
        list.erase(std::remove(list.begin(), list.end(), target), list.end());
    };
    // A fleeing NPC keeps its primary targets, so losing sight of the pursuer does not end the
    // flight. Personal targets are not touched here in any state; Forget removes those.
    if (currentActionState != ActionState::RunOut) drop(primaryTargets);
    drop(secondaryTargets);
}

// Removes the target from all three lists, along with references whose object is gone. Called with
// null it clears out just those empty references.
void SmartHumanoidController::Forget(const HitEntity* target) {
    for (auto* list : {&personalTargets, &primaryTargets, &secondaryTargets})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [target](const Engine::Ref<HitEntity>& r) {
                                       return r.Get() == target || !r;
                                   }),
                    list->end());
}

// The flags add up as the triggers report and stay set until ProceedMove has used them for one
// step.
void SmartHumanoidController::UpdateSensorInfo(HumanoidSensorType type) {
    switch (type) {
        case HumanoidSensorType::Front:
            frontBlocked = true;
            break;
        case HumanoidSensorType::Right:
            rightBlocked = true;
            break;
        case HumanoidSensorType::Left:
            leftBlocked = true;
            break;
    }
}

void SmartHumanoidController::DropSensorStatus() {
    frontBlocked = rightBlocked = leftBlocked = false;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void SmartHumanoidController::Awake() {
    velocityFilter.emplace(10, 1.0f);
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
    // The decisions reuse one path and the work lists; none grows while the NPC fights.
    path.ReserveLongest();
    if (!AnimationController)
        AnimationController = GetComponent<SmartHumanoidAnimationController>();
    if (!WeaponController) WeaponController = GetComponent<ISmartHumanoidWeaponController>();
    if (!PathAgent) PathAgent = GetComponent<Engine::NavMeshAgent>();
    if (Engine::NavMeshAgent* agent = PathAgent.Get()) {
        // The agent only plans. The body is moved by the animation driver, and an agent that also
        // wrote position and rotation would work against it.
        agent->UpdatePosition = agent->UpdateRotation = false;
        agent->SetEnabled(false);
    }
    if (Engine::Collider* aim = AutoAimTrigger.Get()) aim->SetEnabled(false);
}

void SmartHumanoidController::Init(BaseNPC& controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    // The NPC's own links, when present, override how it reacts to targets and how long it
    // sprints, so one controller can serve different kinds of NPC.
    if (const SpecificNPCLinks* links = controlledNPC.SpecificNpcLinks.Get()) {
        NPCActionType = links->SmartActionType;
        SprintDurationTime = links->SmartSprintTime;
    }
    currentStatus = controlledNPC.StatusNpc;
    if (BaseStatusNPC* status = currentStatus.Get()) {
        // Each subscription made here is undone in DeInit with a callback built from the same
        // object and method.
        status->OnHitEvent.Add(Callback::Of(this, &SmartHumanoidController::AggroOnHitEvent));
        status->DiedEvent.Add(
            Engine::Callback<>::Of(this, &SmartHumanoidController::DropGunOnDeath));
    }
    rootTransform = &controlledNPC.GetTransform();
    if (SmartHumanoidAnimationController* driver = AnimationController.Get())
        driver->Init(controlledNPC);
    if (ISmartHumanoidWeaponController* weapons = WeaponController.Get())
        weapons->Init(controlledNPC);
    // Everything the last NPC left behind is cleared, because the controller comes from a pool and
    // would otherwise start with old targets, timers and evasions.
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
    smoothAim = previousAim = false;
    strafeTimer = evadeTimer = 0.0f;
    stashedMoveVector = Vector3(0.0f);
    DropSensorStatus();
    if (velocityFilter) velocityFilter->Reset(Engine::Vector2(0.0f));
    // The reach starts as the melee one; OnRangedWeaponTaken and OnMeleeWeaponTaken change it when
    // a switch succeeds.
    attackDistance = MeleeAttackDistance;
    SwitchOnComfortWeapon(RangeAttackDistance);
    if (Engine::Collider* aim = AutoAimTrigger.Get()) aim->SetEnabled(true);
    if (Engine::NavMeshAgent* agent = PathAgent.Get()) {
        // Put down where the NPC stands, not where the pooled controller last was.
        GetTransform().SetLocalPositionAndRotation(Engine::Vec3::Zero, Engine::Quat::Identity);
        agent->SetEnabled(true);
    }
    // The last gun's reach wins and stays with the pooled controller.
    if (const ISmartHumanoidWeaponController* weapons = WeaponController.Get())
        for (const Engine::Ref<Game::Weapons::Weapon>& w : weapons->WeaponList())
            if (const Game::Weapons::Weapon* weapon = w.Get();
                weapon && weapon->Archetype == WeaponArchetype::Ranged)
                if (const auto* gun = dynamic_cast<const Game::Weapons::RangedWeapon*>(weapon))
                    RangeAttackDistance = gun->RangedFireDistanceNPC;
    // These masks let TargetInSightLine leave single layers out of its test.
    bigDynamicLM = Engine::LayerMask::Of(Engine::LayerMask::NameToLayer("BigDynamic"));
    smallDynamicLM = Engine::LayerMask::Of(Engine::LayerMask::NameToLayer("SmallDynamic"));
}

// Undoes Init and may run in the middle of SlowUpdate, when SearchForTarget changes the
// controller. Code after that call therefore has to check IsInited before it uses rootTransform or
// currentStatus, which are empty from here on.
void SmartHumanoidController::DeInit() {
    if (BaseStatusNPC* status = currentStatus.Get()) {
        // ResetSearchTimer is subscribed only by InitBackToDummyLogic, and changeOnDummy records
        // that this happened.
        if (changeOnDummy)
            status->OnHitEvent.Remove(
                Callback::Of(this, &SmartHumanoidController::ResetSearchTimer));
        status->OnHitEvent.Remove(Callback::Of(this, &SmartHumanoidController::AggroOnHitEvent));
        status->DiedEvent.Remove(
            Engine::Callback<>::Of(this, &SmartHumanoidController::DropGunOnDeath));
    }
    changeOnDummy = false;
    backToTargetSearching = 0.0f;
    previousAim = false;
    currentStatus.Reset();
    rootTransform.Reset();
    stashedMoveVector = Vector3(0.0f);
    evadeTimer = 0.0f;
    personalTargets.clear();
    primaryTargets.clear();
    secondaryTargets.clear();
    enemyTarget.Reset();
    currentActionState = ActionState::None;
    if (SmartHumanoidAnimationController* driver = AnimationController.Get()) driver->DeInit();
    if (ISmartHumanoidWeaponController* weapons = WeaponController.Get()) weapons->DeInit();
    if (Engine::Collider* aim = AutoAimTrigger.Get()) aim->SetEnabled(false);
    // The path is dropped while the agent is still enabled, so the next NPC does not inherit a
    // route.
    if (Engine::NavMeshAgent* agent = PathAgent.Get()) {
        agent->ResetPath();
        agent->SetEnabled(false);
    }
    path.ClearCorners();
    BaseControllerNPC::DeInit();
}

// Lets the NPC return to its quiet controller once it has found no target for long enough. The
// flag keeps a second call from subscribing ResetSearchTimer twice. It has to follow Init, which
// clears the flag and the timer.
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

// Any hit restarts the wait, whoever dealt it, so an NPC under fire does not calm down.
void SmartHumanoidController::ResetSearchTimer(HitEntity*) {
    backToTargetSearching = BackToTargetSearchingTime;
}

void SmartHumanoidController::DropGunOnDeath() {
    const Engine::Transform* root = rootTransform.Get();
    if (!root) return;
    const auto* game = Game::Managers::GameManager::Instance();
    // One unit to the NPC's left, so the pick-up does not lie under the body.
    const Vector3 beside = root->Position() - root->Right();
    try {
        // In the transformer game a robot leaves energy, and nobody leaves ammunition.
        if (game && game->IsTransformersGame) {
            const BaseStatusNPC* status = currentStatus.Get();
            if (status && status->IsTransformerNpc())
                PickUpManager::Instance().GenerateEnergyOnPoint(beside);
            return;
        }
        const Game::Weapons::Weapon* weapon =
            WeaponController ? WeaponController->CurrentWeapon() : nullptr;
        // Only a gun leaves ammunition, and of its own type; a melee weapon or empty hands leave
        // nothing.
        if (weapon && weapon->Archetype == WeaponArchetype::Ranged)
            PickUpManager::Instance().GenerateBulletsOnPoint(beside, weapon->AmmoType);
    } catch (const Game::GameException& e) {
        // A scene without that kind of pick-up leaves nothing; the death goes on.
        Engine::Debug::LogWarning(e.what());
    }
}

// ---------------------------------------------------------------------------------------------
// Decisions, twice a second

void SmartHumanoidController::FixedUpdate() {
    // The periodic process counts fixed steps and calls SlowUpdate when its period is over.
    if (IsInited() && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

// Returns the nearest living target of one list, or null. It first copies the entries worth
// attacking into work and then walks the copy, because Forget, AddTarget and AddPersonalTarget
// change the lists themselves and would upset a loop over them. minRange is a squared distance and
// changes only when a target is found, so after a null result the next list starts with the same
// limit.
HitEntity* SmartHumanoidController::NearestOf(std::vector<Engine::Ref<HitEntity>>& list,
                                              std::vector<Engine::Ref<HitEntity>>& work,
                                              bool personal, float& minRange) {
    const BaseStatusNPC* own = currentStatus.Get();
    FactionsManager& factions = FactionsManager::Instance();
    work.clear();
    for (const Engine::Ref<HitEntity>& r : list) {
        const HitEntity* e = r.Get();
        if (!e) {
            // An empty reference is carried over on purpose: the second loop meets it and has the
            // lists cleaned.
            work.push_back(r);
            continue;
        }
        // Personal targets need only be not friendly. The other lists need open hostility, unless
        // IsFCKingManiac is set, which lets neutral ones through too.
        const Relations rel = factions.GetRelations(own->Faction, e->Faction);
        if (personal ? rel != Relations::Friendly
                     : rel == Relations::Hostile || (IsFCKingManiac && rel != Relations::Friendly))
            work.push_back(r);
    }
    const Vector3 from = rootTransform->Position();
    HitEntity* best = nullptr;
    for (const Engine::Ref<HitEntity>& r : work) {
        HitEntity* e = r.Get();
        if (!e) {
            Forget(nullptr);
            continue;
        }
        if (!e->IsActiveAndEnabled()) {
            // The hero changed body, took a seat or lies as a ragdoll: follow him there. The
            // old entry may still be chosen this once.
            const auto* players = PlayerManager::Instance();
            HitEntity* now =
                IsHeroEntity(e, personal) && players ? players->PlayerAsTarget() : nullptr;
            if (now && now != e) {
                if (personal)
                    AddPersonalTarget(now);
                else
                    AddTarget(now, &list == &secondaryTargets);
            }
            // The hero's body is kept while he is getting in or out of a vehicle, when it may be
            // inactive for a moment. Other inactive entries leave the lists.
            if (!(dynamic_cast<Player*>(e) && players && players->IsGettingInOrOut())) Forget(e);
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
    }
    return best;
}

// The lists rank strictly: a personal target 30 m away is chosen before a primary one at 5 m, and
// distance matters only within a list. Without any target minRange stays infinite.
HitEntity* SmartHumanoidController::FindNearesEnemyTarget(float& minRange) {
    minRange = std::numeric_limits<float>::infinity();
    if (!currentStatus || !rootTransform) return nullptr;
    if (personalTargets.empty() && primaryTargets.empty() && secondaryTargets.empty())
        return nullptr;
    HitEntity* target = NearestOf(personalTargets, personalTargetsToAttack, true, minRange);
    if (!target) target = NearestOf(primaryTargets, targetsToAttack, false, minRange);
    if (!target) target = NearestOf(secondaryTargets, secondaryTargetsToAttack, false, minRange);
    // A driver behind armour is fought through his vehicle.
    if (const auto* driver = dynamic_cast<const DriverStatus*>(target);
        driver && driver->InArmoredVehicle)
        if (auto* vehicle = driver->GetComponentInParent<Game::Vehicle::DrivableVehicle>())
            if (Game::Vehicle::VehicleStatus* status = vehicle->GetVehicleStatus()) target = status;
    return target;
}

// Chooses the target and decides what to do about it. The results are left in enemyTarget,
// attackEnemy, moveToDestination and moveSpeed, which Update reads on each frame until the next
// decision.
void SmartHumanoidController::SlowUpdate() {
    float minRange = 0.0f;
    HitEntity* target = FindNearesEnemyTarget(minRange);
    if (!IsInited()) return;
    enemyTarget = target;
    rangeToNearestTarget = minRange;
    // Both orders are withdrawn first, so a branch that does not renew them leaves the NPC
    // standing and holding its fire.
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
                // A neutral NPC fights while it has more than 30 percent of its health: with a
                // maximum of 100 it fights at 31 and flees at 30. Without a status it flees.
                if (own && own->Health.Current > 0.3f * own->Health.Max)
                    UpdateEnemyState(minRange);
                else
                    RunAwayFromTarget(target);
                break;
            case ActionType::Agressive:
                UpdateEnemyState(minRange);
                break;
        }
        if (DebugLog && Game::Managers::GameManager::ShowDebugs)
            Engine::Debug::Log(GetSceneObject().Name() + ": target '" +
                               target->GetSceneObject().Name() + "', state " +
                               std::to_string(static_cast<int>(currentActionState)));
        return;
    }
    if (changeOnDummy && backToTargetSearching <= 0.0f) {
        SearchForTarget();
        // The search may just have handed the NPC to another controller, and then nothing here may
        // be touched any more.
        if (!IsInited()) return;
    } else if (backToTargetSearching > 0.0f) {
        backToTargetSearching -= Engine::Time::FixedDeltaTime();
    }
    // An NPC that was fighting first goes to where it last saw its enemy; any other state ends at
    // once.
    if (currentActionState == ActionState::Enemy)
        UpdateEnemyLostState();
    else
        currentActionState = ActionState::None;
}

// Plans the chase and the attack on the current target, which SlowUpdate must have stored in
// enemyTarget beforehand.
void SmartHumanoidController::UpdateEnemyState(float minRange) {
    HitEntity& target = *enemyTarget.Get();
    const Vector3 at = target.GetTransform().Position();
    Engine::LayerMask ground =
        AnimationController ? AnimationController->GroundLayerMask : Engine::LayerMask::All();
    // The hero's obstacle layers take precedence over the driver's ground layers when his
    // animation controller is available.
    if (const auto* players = PlayerManager::Instance())
        if (const auto* driver = players->DefaulAnimationController.Get())
            ground = driver->ObstaclesLayerMask;
    Engine::RaycastHit hit;
    // Nothing under the target (over water, off the world's edge): its own position stands for
    // the ground, not the world's origin.
    enemyTargetPosition = Engine::Physics::Raycast(at + Engine::Vec3::Up * 0.01f,
                                                   Engine::Vec3::Down, hit, Engine::Mathf::Infinity,
                                                   ground, Engine::QueryTriggerInteraction::Ignore)
                              ? hit.point
                              : at;
    // h is the squared height above the ground, so a target 3 m up gives 9. It is compared with
    // FlyingCheckHigh as it is and with the square of the attack distance below.
    const float h = Engine::Vec3::SqrMagnitude(at - enemyTargetPosition);
    const bool inAir = h >= FlyingCheckHigh;
    // A gun's reach is set again on each decision, so the factor for airborne targets does not
    // stay on once the target lands.
    if (CurrentWeaponIs(WeaponArchetype::Ranged))
        attackDistance = RangeAttackDistance * (inAir ? AirAttackDistanceCounter : 1.0f);

    bool pathFound = false;
    // A target hanging higher than the weapon reaches is not chased, since standing below it would
    // not help.
    if (!(inAir && h > attackDistance * attackDistance) && GoTo(enemyTargetPosition)) {
        pathFound = true;
        moveSpeed = RunSpeed;
        moveToDestination = true;
    }
    // The weapon limits are plain distances, hence the root. This comes before the range test
    // because a switch of weapon changes attackDistance.
    SwitchOnComfortWeapon(std::sqrt(RangeTo(rootTransform->Position(), target)));

    TalkingObject::PhraseType phrase = TalkingObject::PhraseType::Alarm;
    if (minRange < attackDistance * attackDistance && TargetInSightLine(target)) {
        // On the last leg of the path (or with none) the NPC can strike; near enough it stops.
        float c = 0.0f;
        // Corner 1 is the next one to reach. With two corners it is also the last, so c = 0 and
        // the way is straight; with a bend 3 m before the end, c = 9.
        if (pathFound && path.Corners().size() > 1)
            c = Engine::Vec3::SqrMagnitude(path.Corners()[1] - path.Corners().back());
        attackEnemy = c < TargetCornersError || inAir;
        const float follow = FollowDistance();
        // Near enough to strike, the NPC stops and lets ProceedMove turn it towards the enemy.
        if (attackEnemy && minRange < follow * follow) moveToDestination = false;
        phrase = TalkingObject::PhraseType::Attack;
    }
    Talk(phrase);
    currentActionState = ActionState::Enemy;
}

// True when nothing solid lies between the two shooting points. The points are raised by each
// side's shoot offset, so the line does not run along the ground.
bool SmartHumanoidController::TargetInSightLine(const HitEntity& target) const {
    Engine::LayerMask mask =
        AnimationController ? AnimationController->GroundLayerMask : Engine::LayerMask::All();
    // For a vehicle or its driver the large moving bodies are left out of the test, otherwise the
    // vehicle could hide its own target. Ragdoll parts get the same treatment with the small ones.
    if (dynamic_cast<const Game::Vehicle::VehicleStatus*>(&target) ||
        dynamic_cast<const DriverStatus*>(&target))
        mask = mask & ~bigDynamicLM.value;
    if (dynamic_cast<const RagdollDamageReciever*>(&target)) mask = mask & ~smallDynamicLM.value;
    const BaseStatusNPC* own = currentStatus.Get();
    const Vector3 from =
        rootTransform->Position() + (own ? own->NPCShootVectorOffset() : Vector3(0.0f));
    const Vector3 to = target.GetTransform().Position() + target.NPCShootVectorOffset();
    return !Engine::Physics::Linecast(from, to, mask, Engine::QueryTriggerInteraction::Ignore);
}

// Keeps running until the NPC is within 1 m of the remembered position, then lets the fight end.
// No new path is asked for; the agent still has the one from the chase.
void SmartHumanoidController::UpdateEnemyLostState() {
    if (Engine::Vec3::Distance(rootTransform->Position(), enemyTargetPosition) > 1.0f) {
        // On along the path it has to where the target was last seen.
        moveToDestination = true;
        moveSpeed = RunSpeed;
        return;
    }
    currentActionState = ActionState::None;
}

void SmartHumanoidController::RunAwayFromTarget(HitEntity* target) {
    const float now = Engine::Time::GetTime();
    // The sprint clock starts only on entering the flight, so the state must be compared before it
    // is set below. A flight begun at 10 s with a sprint of 5 s is faster until 15 s and then
    // drops to RunSpeed.
    if (currentActionState != ActionState::RunOut) {
        startRunTime = now;
        Talk(TalkingObject::PhraseType::RunOut);
    }
    if (rootTransform && InActiveSector(rootTransform->Position())) {
        // Clearing this keeps UpdateAttack from holding the aim on after the NPC has turned to
        // flee.
        previousAim = false;
        moveToDestination = true;
        moveSpeed =
            now <= startRunTime + SprintDurationTime ? RunSpeed * RunOutSpeedCounter : RunSpeed;
        currentActionState = ActionState::RunOut;
        return;
    }
    // Outside the active sector the flight is given up: moveToDestination stays false, as
    // SlowUpdate left it, and the NPC no longer picks fights with neutral entities.
    RemoveTarget(target, false);
    IsFCKingManiac = false;
    moveSpeed = WalkSpeed;
}

// Looks around for BackToDummyTime and then asks for the NPC's quiet controller. A start time of 0
// means that no search is running; SlowUpdate puts it back to 0 as soon as a target turns up.
void SmartHumanoidController::SearchForTarget() {
    const float now = Engine::Time::GetTime();
    if (searchingStartTime == 0.0f) searchingStartTime = now;
    if (now - searchingStartTime >= BackToDummyTime) {
        searchingStartTime = 0.0f;
        if (BaseNPC* npc = CurrentControlledNpc()) npc->ChangeController(npc->QuietControllerType);
        // A completed change has run DeInit and emptied rootTransform, which the next lines use.
        if (!IsInited()) return;
    }
    // Until then the NPC makes short random moves of at most one unit along each ground axis.
    const Vector3 around =
        rootTransform->Position() +
        Vector3(Engine::Random::Range(-1.0f, 1.0f), 0.0f, Engine::Random::Range(-1.0f, 1.0f));
    if (GoTo(around)) {
        moveSpeed = RunSpeed;
        moveToDestination = true;
    }
}

// Plans a path to the point and gives it to the agent; false means there is no route to follow. A
// path that reaches only part of the way is accepted, since only an invalid or empty one is
// refused.
bool SmartHumanoidController::GoTo(const Vector3& point) {
    Engine::NavMeshAgent* agent = PathAgent.Get();
    if (!agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh() || !rootTransform)
        return false;
    // The agent does not follow the body by itself, so it is told the real position before it
    // plans; otherwise the path would start from an old place.
    agent->SetNextPosition(rootTransform->Position());
    if (!agent->CalculatePath(point, path) ||
        path.Status() == Engine::NavMeshPathStatus::PathInvalid || path.Corners().empty())
        return false;
    return agent->SetPath(path);
}

void SmartHumanoidController::StopAgent() {
    // An agent that is disabled or off the navigation mesh cannot be stopped, so it is left alone.
    if (Engine::NavMeshAgent* agent = PathAgent.Get();
        agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
        agent->Stop();
}

void SmartHumanoidController::Talk(TalkingObject::PhraseType phrase) {
    if (BaseNPC* npc = CurrentControlledNpc()) npc->TryTalk(phrase);
}

// ---------------------------------------------------------------------------------------------
// Weapons

bool SmartHumanoidController::CurrentWeaponIs(WeaponArchetype archetype) const {
    // Without a weapon controller or a weapon in hand the answer is false for any type.
    const ISmartHumanoidWeaponController* weapons = WeaponController.Get();
    const Game::Weapons::Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    return weapon && weapon->Archetype == archetype;
}

void SmartHumanoidController::OnRangedWeaponTaken() {
    attackDistance = RangeAttackDistance;
}

void SmartHumanoidController::OnMeleeWeaponTaken() {
    attackDistance = MeleeAttackDistance;
    // Forgetting the aim keeps UpdateAttack from stretching a gun's aim into the melee.
    previousAim = false;
}

// Picks a gun for the middle range and a melee weapon close up. With limits of 3 and 20, a target
// at 10 m calls for the gun and one at 2 m for melee, while at 25 m or exactly on a limit the
// current weapon stays.
void SmartHumanoidController::SwitchOnComfortWeapon(float range) {
    if (MeleeWeaponDistance < range && range < RangeAttackDistance &&
        !CurrentWeaponIs(WeaponArchetype::Ranged))
        ChangeWeaponType(WeaponArchetype::Ranged, [this] { OnRangedWeaponTaken(); });
    else if (range < MeleeWeaponDistance && !CurrentWeaponIs(WeaponArchetype::Melee))
        ChangeWeaponType(WeaponArchetype::Melee, [this] { OnMeleeWeaponTaken(); });
}

void SmartHumanoidController::ChangeWeaponType(WeaponArchetype archetype,
                                               const std::function<void()>& actionIfSuccess) {
    ISmartHumanoidWeaponController* weapons = WeaponController.Get();
    // The follow-up runs only if the weapon really changed, so attackDistance keeps matching what
    // the NPC holds.
    if (weapons && weapons->ActivateWeaponByType(archetype) && actionIfSuccess) actionIfSuccess();
}

// ---------------------------------------------------------------------------------------------
// Input, once a frame

Vector3 SmartHumanoidController::SmoothVelocityVector(const Vector3& v) {
    velocityFilter->AddSample({v.x, v.z});
    const Engine::Vector2 a = velocityFilter->GetValue();
    return Engine::Vec3::Normalize(Vector3(a.x, 0.0f, a.y));
}

Vector3 SmartHumanoidController::CalculateMoveVectorWithObstaclesAvoid(Vector3 v, bool resetEvade,
                                                                       float evadeTime) {
    // While an evasion lasts, the stored direction replaces the wanted one. Otherwise the NPC
    // would turn back into the obstacle as soon as the sensor was clear.
    if (evadeTimer > 0.0f) {
        if (Engine::Vec3::SqrMagnitude(stashedMoveVector) == 0.0f)
            stashedMoveVector = v;
        else
            v = stashedMoveVector;
        if (resetEvade) {
            evadeTimer -= Engine::Time::DeltaTime();
            // The stored direction is cleared with the timer, so the next evasion does not reuse
            // it.
            if (evadeTimer <= 0.0f) stashedMoveVector = Vector3(0.0f);
        }
    }
    if (frontBlocked) {
        const Vector3 right = Engine::Vec3::Normalize(rootTransform->Right());
        // Blocked ahead and on the right only: step left; otherwise, both sides too, right.
        v = rightBlocked && !leftBlocked ? v - right : v + right;
        // Ahead and right weigh the same, so the step goes off at 45 degrees: (0, 0, 1) plus right
        // (1, 0, 0) becomes about (0.71, 0, 0.71). A way still blocked bends it further and
        // restarts the timer.
        v = Engine::Vec3::Normalize(v);
        evadeTimer = evadeTime;
        stashedMoveVector = v;
    }
    return v;
}

// Carries out the last decision. The attack state is fetched first, then adjusted by UpdateAttack,
// and goes to the animation driver with the movement input in ProceedMove, so the three steps must
// keep this order.
void SmartHumanoidController::Update() {
    if (!IsInited()) return;
    SmartHumanoidAnimationController* driver = AnimationController.Get();
    if (!driver || driver->CantMove()) return;
    // Holds the controller's object at its parent's origin, facing the same way, so that what is
    // attached to it stays with the body.
    GetTransform().SetLocalPositionAndRotation(Engine::Vec3::Zero, Engine::Quat::Identity);
    ISmartHumanoidWeaponController* weapons = WeaponController.Get();
    currentAttackState = weapons ? weapons->UpdateAttackState(attackEnemy)
                                 : Game::Character::CharacterController::AttackState{};
    UpdateAttack();
    ProceedMove();
}

// Holds the aim for AimDelay seconds after the weapon lets it go, so short breaks in firing do not
// make the body drop its aiming pose. With a delay of 1 s, an aim that ends at 10 s shows until 11
// s.
void SmartHumanoidController::UpdateAttack() {
    const float now = Engine::Time::GetTime();
    const bool ownAim = currentAttackState.Aim;
    if (previousAim && !ownAim) {
        smoothAim = true;
        lastAimTime = now;
    }
    if (smoothAim) {
        if (now < lastAimTime + AimDelay)
            currentAttackState.Aim = true;
        else
            smoothAim = false;
    }
    // The weapon's own aim is stored, not the prolonged one. The prolonged one would count as a
    // fresh end of aiming on each frame, and the delay would never run out.
    previousAim = ownAim;
    if (currentAttackState.RangedAttackState == RangedAttackState::ShootInFriendly)
        strafeTimer = StrafeTime;
    ISmartHumanoidWeaponController* weapons = WeaponController.Get();
    if (!weapons) return;
    // A gun without ammunition is swapped for a melee weapon at once, without waiting for the next
    // decision.
    if (CurrentWeaponIs(WeaponArchetype::Ranged) && !weapons->CheckCurrentWeaponAmmoExist())
        ChangeWeaponType(WeaponArchetype::Melee, [this] { OnMeleeWeaponTaken(); });
    if (currentAttackState.CanAttack) weapons->Attack(enemyTarget.Get());
}

// Turns the standing orders into one input record for the animation driver. It needs the
// rootTransform and AnimationController that Update relies on, so it must not be called outside an
// initialised controller.
void SmartHumanoidController::ProceedMove() {
    const Engine::Transform& root = *rootTransform.Get();
    const Vector3 at = root.Position();
    const Vector3 up = Engine::Vec3::Up * TargetHeightOffset;
    const float dt = Engine::Time::DeltaTime();
    Vector3 move{0.0f};
    Vector3 side{0.0f};
    float speedTarget = 0.0f;
    Vector3 look = at + root.Forward() + up;
    const HitEntity* enemy = enemyTarget.Get();
    Engine::NavMeshAgent* agent = PathAgent.Get();
    const bool agentOn = agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh();
    if (moveToDestination) {
        if (currentActionState == ActionState::RunOut && enemy) {
            // Flight needs no path: the NPC runs straight away from the enemy, and only the
            // sensors steer it round obstacles.
            move = SmoothVelocityVector(Flat(at - enemy->GetTransform().Position()));
            move = CalculateMoveVectorWithObstaclesAvoid(move, true, RunOutEvadeTime);
            speedTarget = moveSpeed;
            look = at + move + up;
        } else if (agentOn && agent->HasPath()) {
            // The agent does not move itself, so it gets the current position on each frame before
            // its next steering point is read.
            agent->SetNextPosition(at);
            agent->Resume();
            move = SmoothVelocityVector(Flat(agent->SteeringTarget() - at));
            // An attacking NPC does not step aside, which would turn it away from its target.
            if (!attackEnemy) move = CalculateMoveVectorWithObstaclesAvoid(move, true, EvadeTime);
            speedTarget = moveSpeed;
            look = at + move + up;
        }
    } else {
        if (agentOn) agent->Stop();
        look = enemyTargetPosition + up;
        if (enemy) {
            move = Engine::Vec3::Normalize(Flat(enemyTargetPosition - at));
            // The move is almost nothing but keeps its direction. The driver takes the turn from
            // the angle alone, so the NPC faces its enemy as briskly as if it were running there.
            moveSpeed = 0.01f;
        }
    }
    if (strafeTimer > 0.0f) {
        // A friend in the line of fire: a small step to the right while still facing the target.
        move = Engine::Vec3::Normalize(Flat(enemyTargetPosition - at));
        // This is sideways input in the body's own frame, which the driver reads only while
        // aiming.
        side = Vector3(1.0f, 0.0f, 0.0f);
        speedTarget = WalkSpeed * 0.5f;
        strafeTimer -= dt;
    }
    // The eased speed goes into InputMove and so shapes the movement while aiming; CamMove uses
    // moveSpeed directly.
    smoothedSpeed = Engine::Mathf::Lerp(smoothedSpeed, speedTarget, LerpMult * dt);
    input.CamMove = move * moveSpeed;
    input.InputMove = {side.x, smoothedSpeed, side.z};
    input.LookPos = look;
    input.SmoothAimRotation = input.AimTurn = true;
    input.AttackState = currentAttackState;
    AnimationController->Move(input);
    // The flags count for this step only. A trigger that is still blocked sets its flag again, and
    // a way that has cleared needs no message of its own.
    DropSensorStatus();
}

// Passes the animator's movement on to the driver; the result says whether this controller handled
// it.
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
