/*
 * Holds weak handles in separate lists for living entities, player bodies, killed entities and
 * ragdolls, and answers queries by walking them linearly. Registering puts an entity in the living
 * list and takes it off the killed one; a death does the reverse, after the player's kill has been
 * announced. Every registration also makes sure the current world's scene unload event is hooked,
 * so an unloading scene takes its own entries out of the lists. Alarms and clearings run over the
 * living list and call into NPCs and the pool, whose callbacks may re-enter the registry, so both
 * work on lists set apart for each call.
 */
#include "game/character/registry/EntityManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/human/Human.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/stats/LevelManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/RagdollStatus.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Character::Extras {

using CharacterController::Faction;
using CharacterController::FactionsManager;
using CharacterController::HitEntity;
using CharacterController::Relations;
using Game::Enemy::BaseStatusNPC;
using Game::Enemy::RagdollStatus;

namespace {
constexpr float DeInitRagdollDelay = 0.2f;

template <typename T>
bool Contains(const std::vector<Engine::Ref<T>>& set, const T* item) {
    return std::any_of(set.begin(), set.end(),
                       [item](const Engine::Ref<T>& r) { return r.Get() == item; });
}
// Sets of weak handles: adding drops what was destroyed meanwhile.
template <typename T>
void Add(std::vector<Engine::Ref<T>>& set, T* item) {
    // Pruning on each add keeps a list from growing with dead handles; the check after it makes a
    // second registration of the same item harmless.
    std::erase_if(set, [](const Engine::Ref<T>& r) { return !r; });
    if (!Contains(set, item)) set.emplace_back(item);
}
template <typename T>
void Remove(std::vector<Engine::Ref<T>>& set, const T* item) {
    std::erase_if(set, [item](const Engine::Ref<T>& r) { return !r || r.Get() == item; });
}
template <typename T>
void DropGoneOrOf(std::vector<Engine::Ref<T>>& set, const Engine::Scene& scene) {
    std::erase_if(set, [&scene](const Engine::Ref<T>& r) {
        // The null test has to come first, because the scene is read through the handle.
        return !r || r->GetSceneObject().GetScene() == &scene;
    });
}

// An object switched off through a parent counts as out of play too, as does one whose destruction
// is requested but not yet carried out.
bool InPlay(const Engine::Component& c) {
    return !c.IsDestroyRequested() && c.GetSceneObject().ActiveInHierarchy();
}

// Saves a square root; callers must compare the result with the radius squared.
float SqrDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    return Engine::Vec3::SqrMagnitude(a - b);
}
}  // namespace

EntityManager::EntityManager()
    : sceneUnloaded(Engine::Callback<Engine::Scene&>::Of(this, &EntityManager::OnSceneUnloaded)) {}

EntityManager& EntityManager::Instance() {
    static EntityManager* registry = new EntityManager();  // never destroyed: it outlives scenes
    return *registry;
}

void EntityManager::WatchSceneUnloads() {
    // Each world has its own scene events; the first registration in a world hooks them.
    if (!Engine::World::CurrentOrNull()) return;
    // With no world the caller still stores its entry, and the hook waits for the next
    // registration made while a world exists.
    auto& unloads = Engine::SceneManager::SceneUnloaded();
    // This runs on every registration, so without the check the handler would be added again and
    // again. The callback is a member so that the same one is compared and added.
    if (!unloads.Contains(sceneUnloaded)) unloads.Add(sceneUnloaded);
}

void EntityManager::OnSceneUnloaded(Engine::Scene& scene) {
    DropGoneOrOf(enemies, scene);
    DropGoneOrOf(players, scene);
    // Killed entities of the scene are forgotten as well, so EntityWasKilled answers false for
    // them from here on.
    DropGoneOrOf(killedEntities, scene);
    DropGoneOrOf(livingRagdolls, scene);
    std::erase_if(overallCallers, [&scene](const OverallCaller& c) {
        return !c.disturber || c.disturber->GetSceneObject().GetScene() == &scene;
    });
}

void EntityManager::Register(HitEntity* entity) {
    if (!entity) return;
    WatchSceneUnloads();
    Add(enemies, entity);
    // A body that is registered again, for instance after reuse from the pool, stops counting as
    // killed.
    Remove(killedEntities, entity);
}

void EntityManager::RegisterPlayer(HitEntity* entity) {
    if (!entity) return;
    WatchSceneUnloads();
    // This list is separate from the living one: an entity registered only here is not found by
    // Find or by the NPC searches.
    Add(players, entity);
}

HitEntity* EntityManager::Player() {
    for (const Engine::Ref<HitEntity>& r : players) {
        auto* human = dynamic_cast<CharacterController::Human*>(r.Get());
        // Activity is not tested, so a switched-off local body is still returned.
        if (human && !human->Remote && !human->IsDestroyRequested()) return human;
    }
    return nullptr;
}

void EntityManager::RegisterLivingRagdoll(RagdollStatus* ragdoll) {
    if (!ragdoll) return;
    WatchSceneUnloads();
    Add(livingRagdolls, ragdoll);
}

void EntityManager::UnregisterRagdoll(RagdollStatus* ragdoll) {
    Remove(livingRagdolls, ragdoll);
}

void EntityManager::OnDeath(HitEntity* enemy) {
    if (!enemy) return;
    HitEntity* owner = enemy->LastHitOwner.Get();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    HitEntity* player = interactions ? interactions->Player() : nullptr;
    // The null test on the owner matters: with no attacker and no player both pointers are null
    // and would compare equal, making the death a player's kill.
    if (owner && owner == player) {
        // Killing a friend of the player's faction earns no experience, yet the kill event below
        // still fires for it.
        if (FactionsManager::Instance().GetRelations(player->Faction, enemy->Faction) !=
            Relations::Friendly) {
            if (Stats::LevelManager* levels = Stats::LevelManager::Instance())
                levels->AddExperience(static_cast<int>(enemy->ExperienceForAKill), true);
            else
                Engine::Debug::LogWarning("LevelManager is not initialized: no kill experience");
        }
        // Listeners run before the lists change: the victim is still in the living list, and this
        // death is not yet recorded as a kill.
        PlayerKillEvent.Invoke(enemy);
    }
    Add(killedEntities, enemy);
    Remove(enemies, enemy);
}

bool EntityManager::EntityWasKilled(const HitEntity* entity) const {
    return entity && Contains(killedEntities, entity);
}

HitEntity* EntityManager::Find(const Engine::Vector3& pos, float radius,
                               std::string_view ignoreTag) {
    HitEntity* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    const float limit = radius * radius;
    for (const Engine::Ref<HitEntity>& r : enemies) {
        HitEntity* entity = r.Get();
        // Vacant pooled bodies wait inactive at the origin: never an answer.
        if (!entity || !InPlay(*entity) || entity->CompareTag(ignoreTag)) continue;
        const float d = SqrDistance(entity->GetTransform().Position(), pos);
        // The radius itself is excluded: with radius 10 the limit is 100, and an entity exactly 10
        // away gives 100 < 100 and is passed over. The strict comparison with the best so far
        // keeps the earlier entry on a tie.
        if (d < best && d < limit) {
            best = d;
            nearest = entity;
        }
    }
    return nearest;
}

std::vector<BaseStatusNPC*> EntityManager::FindAllClosestNPCs(const Engine::Vector3& aroundPosition,
                                                              float radius,
                                                              bool onPlayerSignlineOnly) {
    std::vector<BaseStatusNPC*> found;
    FindAllClosestNPCs(aroundPosition, radius, onPlayerSignlineOnly, found);
    return found;
}

void EntityManager::FindAllClosestNPCs(const Engine::Vector3& aroundPosition, float radius,
                                       bool onPlayerSignlineOnly,
                                       std::vector<BaseStatusNPC*>& out) {
    out.clear();
    CharacterController::PlayerManager* sight =
        onPlayerSignlineOnly ? CharacterController::PlayerManager::Instance() : nullptr;
    // Without a player body there is nobody to see from.
    if (onPlayerSignlineOnly && !sight) return;
    const float limit = radius * radius;
    for (const Engine::Ref<HitEntity>& r : enemies) {
        auto* npc = dynamic_cast<BaseStatusNPC*>(r.Get());
        if (!npc || !InPlay(*npc) || npc->Faction == Faction::Player) continue;
        // Here the edge counts as inside, unlike in Find: at radius 10 an NPC exactly 10 away
        // stays in.
        if (SqrDistance(npc->GetTransform().Position(), aroundPosition) > limit) continue;
        // The sight check comes last, so it is asked only about NPCs that passed the other tests.
        if (sight && !sight->OnPlayerSignline(npc, radius)) continue;
        out.push_back(npc);
    }
}

void EntityManager::SingleAlarm(HitEntity* disturber, HitEntity* victim) {
    if (!disturber || !victim) return;
    // Victims that are not status NPCs, such as vehicles, are left alone.
    if (auto* npc = dynamic_cast<BaseStatusNPC*>(victim)) npc->OnStatusAlarm(disturber);
}

EntityManager::OverallCaller* EntityManager::FindCaller(const HitEntity* disturber) {
    for (OverallCaller& c : overallCallers)
        if (c.disturber.Get() == disturber) return &c;
    return nullptr;
}

void EntityManager::ForgetCaller(const HitEntity* disturber) {
    std::erase_if(overallCallers, [disturber](const OverallCaller& c) {
        return !c.disturber || c.disturber.Get() == disturber;
    });
}

void EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim,
                                 const Engine::Vector3& position, float range) {
    if (!disturber) return;
    const float now = Engine::Time::GetTime();
    if (!FindCaller(disturber)) {
        std::erase_if(overallCallers, [](const OverallCaller& c) { return !c.disturber; });
        // The first alarm of a disturber passes at once (now - 2 could round above now - 2 + 2).
        overallCallers.push_back({disturber, std::numeric_limits<float>::lowest()});
        // The pool callback captures a weak handle, not the raw pointer. If the disturber is gone
        // by then, Get gives null and ForgetCaller merely drops dead entries.
        Engine::Ref<HitEntity> watched(disturber);
        // Going back to the pool erases the disturber's entry, so the body's next use starts
        // without the old waiting time.
        PoolManager::Instance().AddBeforeReturnEvent(
            disturber, PoolEvent::Keyed(this, disturber, [this, watched](Engine::SceneObject&) {
                ForgetCaller(watched.Get());
            }));
    }
    // After an alarm at 10.0 s, a call at 11.5 is refused since 11.5 < 12, and one at 12.0 passes.
    // A new entry holds the lowest float, which adding 2 leaves unchanged, so it passes at any
    // time.
    if (now < FindCaller(disturber)->time + CallOverallReloadTime) return;

    // An alarmed NPC may raise an alarm in turn: each level has its own list.
    if (alarmed.size() <= alarmDepth) alarmed.resize(alarmDepth + 1);
    const size_t level = alarmDepth++;
    // The destructor gives the level back on every way out of the function, so the depth cannot
    // drift.
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{alarmDepth};
    // Only NPCs the player can see are gathered; without a PlayerManager the list comes back empty
    // and nobody is alarmed.
    FindAllClosestNPCs(position, range, true, alarmed[level]);
    for (size_t i = 0; i < alarmed[level].size(); ++i) {
        // The list is indexed afresh at each step because a nested alarm may enlarge the outer
        // vector and move its lists; a reference kept across OnStatusAlarm could dangle.
        BaseStatusNPC* npc = alarmed[level][i];
        if (npc == disturber) continue;
        const Game::Enemy::BaseNPC* root = npc->BaseNPC.Get();
        const Game::Enemy::SpecificNPCLinks* links = root ? root->SpecificNpcLinks.Get() : nullptr;
        // An NPC without a root or links is simply not a coward; it can still react as police or
        // as a friend of the victim.
        const bool coward = links && links->SmartActionType == Game::Enemy::ActionType::Coward;
        if (coward || npc->Faction == Faction::Police) npc->OnStatusAlarm(disturber);
        // A friend of the victim takes it personally, even if alarmed just now.
        if (victim && npc != victim &&
            FactionsManager::Instance().GetRelations(npc->Faction, victim->Faction) ==
                Relations::Friendly)
            npc->OnStatusAlarm(disturber);
    }
    // The entry is looked up again, since the alarmed NPCs' reactions may have added or erased
    // callers and moved or removed it.
    if (OverallCaller* caller = FindCaller(disturber)) caller->time = now;
}

void EntityManager::ReturnToPoolAllEnemiesAroundPoint(const Engine::Vector3& point, float radius) {
    // Walked over a copy: returning an object runs its callbacks, which may register others.
    std::vector<Engine::Ref<HitEntity>> walk;
    // Taking the spare buffer leaves the member empty, so a clearing started from a callback fills
    // its own list and does not overwrite this one.
    walk.swap(clearing);
    walk.assign(enemies.begin(), enemies.end());
    PoolManager& pool = PoolManager::Instance();
    const float limit = radius * radius;
    for (const Engine::Ref<HitEntity>& r : walk) {
        HitEntity* entity = r.Get();
        // Tested at each step, because returning an earlier object may have destroyed or
        // deactivated this one.
        if (!entity || !InPlay(*entity)) continue;
        if (SqrDistance(entity->GetTransform().Position(), point) > limit) continue;
        if (auto* npc = dynamic_cast<BaseStatusNPC*>(entity)) {
            pool.ReturnToPool(npc);
        } else if (dynamic_cast<Game::Vehicle::VehicleStatus*>(entity)) {
            // For a vehicle it is the parent object that goes back to the pool, not the one
            // carrying the status; a status without a parent is left where it is.
            if (Engine::Transform* body = entity->GetTransform().Parent())
                pool.ReturnToPool(&body->GetSceneObject());
        }
    }
    walk.clear();
    // Hands the emptied buffer back with its capacity for the next clearing.
    clearing.swap(walk);
    ReturnAllLivingRagdollsAroundPoint(point, radius);
}

void EntityManager::ReturnAllLivingRagdollsAroundPoint(const Engine::Vector3& point, float radius) {
    const float limit = radius * radius;
    // Each ragdoll leaves the set only when its routine ends the phase, 0.2 s later.
    for (size_t i = 0; i < livingRagdolls.size(); ++i) {
        RagdollStatus* ragdoll = livingRagdolls[i].Get();
        if (!ragdoll || !InPlay(*ragdoll)) continue;
        if (SqrDistance(ragdoll->GetTransform().Position(), point) > limit) continue;
        ragdoll->StartRoutine(DeInitRagdoll(ragdoll));
    }
}

// The handle is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could outlive its source.
Engine::Routine EntityManager::DeInitRagdoll(Engine::Ref<RagdollStatus> ragdoll) {
    co_await Engine::WaitForSeconds(DeInitRagdollDelay);
    // The ragdoll may have been destroyed during the wait, so the handle is resolved only now.
    RagdollStatus* status = ragdoll.Get();
    if (!status) co_return;
    if (Game::Enemy::RagdollWakeUper* wakeUper = status->wakeUper.Get())
        wakeUper->DeInitRagdoll(true, true, false);
}

}  // namespace Game::Character::Extras
