// The registry of living damageable entities, of the player's bodies and of the ragdolls that
// may still get up: who is near a point, alarms after an attack, the player's kills and their
// experience, and clearing NPCs and ragdolls around a point. Entries are weak: a destroyed
// entity simply drops out.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {
class Scene;
}

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {
class BaseStatusNPC;
class RagdollStatus;
}  // namespace Game::Enemy

namespace Game::Character::Extras {

class EntityManager {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // [Units: seconds] between two overall alarms of one disturber.
    static constexpr float CallOverallReloadTime = 2.0f;

    // The player killed the entity.
    Engine::Event<HitEntity*> PlayerKillEvent;

    // Made on first use; lives for the rest of the run.
    static EntityManager& Instance();

    void Register(HitEntity* entity);
    void RegisterPlayer(HitEntity* entity);
    // The first registered local player body that still exists; null without one.
    HitEntity* Player();
    void RegisterLivingRagdoll(Game::Enemy::RagdollStatus* ragdoll);
    void UnregisterRagdoll(Game::Enemy::RagdollStatus* ragdoll);
    // An entity died: the player's kill and its experience, then the bookkeeping.
    void OnDeath(HitEntity* enemy);
    bool EntityWasKilled(const HitEntity* entity) const;

    // The registered, active entity nearest to the position within the radius whose object does
    // not carry the tag; null if none (the first found wins a tie).
    HitEntity* Find(const Engine::Vector3& pos, float radius, std::string_view ignoreTag);
    // The active NPCs not of the player's faction within the radius, in registration order;
    // optionally only those the player can see.
    std::vector<Game::Enemy::BaseStatusNPC*> FindAllClosestNPCs(
        const Engine::Vector3& aroundPosition, float radius, bool onPlayerSignlineOnly);
    // The same into the caller's array, which is emptied first.
    void FindAllClosestNPCs(const Engine::Vector3& aroundPosition, float radius,
                            bool onPlayerSignlineOnly,
                            std::vector<Game::Enemy::BaseStatusNPC*>& out);

    void SingleAlarm(HitEntity* disturber, HitEntity* victim);
    // Alarms the NPCs around the point against the disturber, at most once per disturber
    // every 2 s.
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, const Engine::Vector3& position,
                      float range);

    void ReturnToPoolAllEnemiesAroundPoint(const Engine::Vector3& point, float radius);
    void ReturnAllLivingRagdollsAroundPoint(const Engine::Vector3& point, float radius);
    // Waits 0.2 s, then ends the ragdoll's phase as a death.
    static Engine::Routine DeInitRagdoll(Engine::Ref<Game::Enemy::RagdollStatus> ragdoll);

    // What the registry holds now, for the developer tools.
    size_t RegisteredCount() const { return enemies.size(); }
    size_t KilledCount() const { return killedEntities.size(); }
    size_t LivingRagdollCount() const { return livingRagdolls.size(); }

private:
    struct OverallCaller {
        Engine::Ref<HitEntity> disturber;
        float time = 0.0f;
    };

    EntityManager();
    void WatchSceneUnloads();
    void OnSceneUnloaded(Engine::Scene& scene);
    OverallCaller* FindCaller(const HitEntity* disturber);
    void ForgetCaller(const HitEntity* disturber);

    std::vector<Engine::Ref<HitEntity>> enemies;
    std::vector<Engine::Ref<HitEntity>> players;
    std::vector<Engine::Ref<HitEntity>> killedEntities;
    std::vector<Engine::Ref<Game::Enemy::RagdollStatus>> livingRagdolls;
    std::vector<OverallCaller> overallCallers;
    Engine::Callback<Engine::Scene&> sceneUnloaded;
    // The NPCs of the alarms under way (an alarmed NPC may raise one in turn), and of the
    // clearings: kept between calls, so a warm registry allocates nothing.
    std::vector<std::vector<Game::Enemy::BaseStatusNPC*>> alarmed;
    size_t alarmDepth = 0;
    std::vector<Engine::Ref<HitEntity>> clearing;
};

}  // namespace Game::Character::Extras
