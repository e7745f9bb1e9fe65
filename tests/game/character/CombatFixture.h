// A small game scene for the damage, faction and registry tests: the pool, the player values,
// the level service, the faction manager, the event hub, the hero, and pooled pedestrians.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/registry/EntityManager.h"
#include "game/character/stats/LevelManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/quests/GameEventManager.h"
#include "tests/game/character/CombatTemplates.h"
#include "tests/game/core/profile/ProfileFixture.h"

namespace Testing {

// SetUp brings up the services that tests share, while the faction manager, the hero and other
// bodies are made on demand by the helpers. A test that depends on faction relations therefore
// calls Factions() itself, before the code that reads them.
class CombatTest : public ProfileWorldTest {
protected:
    using Faction = Game::Character::CharacterController::Faction;
    using Relations = Game::Character::CharacterController::Relations;
    using DamageType = Game::Character::CharacterController::DamageType;
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using FactionsManager = Game::Character::CharacterController::FactionsManager;
    using NpcRelations = Game::Character::CharacterController::NpcRelations;
    using PlayerRelations = Game::Character::CharacterController::PlayerRelations;
    using EntityManager = Game::Character::Extras::EntityManager;
    using NPC = WatchfulStatus;
    using ControllerType = Game::Enemy::BaseNPC::NPCControllerType;

    void SetUp() override {
        // Steps in BodyTest relies on this value: its frames are also 0.02 s long, which gives one
        // fixed step per frame.
        Engine::Time::SetFixedDeltaTime(0.02f);
        // Walker looks the pedestrian template up by name, so it has to be registered before a
        // test asks for one.
        RegisterCombatTemplates();
        Engine::SceneObject* services = Engine::SceneObject::Create("Services");
        pool = services->AddComponent<PoolManager>();
        info = Engine::SceneObject::Create("PlayerInfo")
                   ->AddComponent<Game::Character::PlayerInfoManager>();
        levels = services->AddComponent<Game::Character::Stats::LevelManager>();
        hub = services->AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    }

    // The police protect civilians and each other and are friends of the military.
    static std::vector<NpcRelations> CityTable() {
        // Each row pairs a faction with the police, and the last makes gangs their enemies. A pair
        // such as gang and civilian has no row, so its relation is whatever the manager gives an
        // unlisted pair.
        return {{Faction::Civilian, Faction::Police, Relations::Friendly},
                {Faction::Police, Faction::Police, Relations::Friendly},
                {Faction::Military, Faction::Police, Relations::Friendly},
                {Faction::Gang, Faction::Police, Relations::Hostile}};
    }
    // Configured before it wakes, as the scene authors it.
    FactionsManager& Factions(std::vector<NpcRelations> table = CityTable(),
                              std::vector<PlayerRelations> defaults = {}) {
        // Without arguments the manager gets the city table and no player defaults.
        Engine::SceneObject* o = Engine::SceneObject::Create("Factions");
        o->SetActive(false);
        factions = o->AddComponent<FactionsManager>();
        factions->NpcRelationsList = std::move(table);
        factions->PlayerDefaultRelations = std::move(defaults);
        o->SetActive(true);
        return *factions;
    }

    // The hero, the player manager that holds it and the vehicle service.
    Game::Character::CharacterController::Player& Hero(const Engine::Vector3& at = {0, 0, 0}) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Hero");
        o->SetTag("Player");
        o->GetTransform().SetPosition(at);
        hero = o->AddComponent<Game::Character::CharacterController::Player>();
        hero->Faction = Faction::Player;
        // Nothing here passes the hero to the manager, so the tagged hero has to be in the scene
        // before the manager is added.
        Engine::SceneObject::Create("PlayerManager")
            ->AddComponent<Game::Character::CharacterController::PlayerManager>();
        Engine::SceneObject::Create("PlayerInteractions")
            ->AddComponent<Game::Character::PlayerInteractionsManager>();
        // Runs last, when the player manager and the vehicle service already exist.
        hero->Initialization(true);
        return *hero;
    }

    // A plain damageable entity at the position, alive and registered.
    template <typename T = HitEntity>
    T& Body(const std::string& name, Faction faction, const Engine::Vector3& at = {0, 0, 0}) {
        // T can be any component with a Faction member and an Initialization(bool) method, such as
        // a test's own subclass of HitEntity.
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->GetTransform().SetPosition(at);
        T* body = o->AddComponent<T>();
        // Set before Initialization, so the entity already has its side when it is registered.
        body->Faction = faction;
        body->Initialization(true);
        return *body;
    }

    // A pooled pedestrian of the faction and temper, taken from the pool at the position.
    NPC& Walker(Faction faction, const Engine::Vector3& at,
                Game::Enemy::ActionType temper = Game::Enemy::ActionType::Coward) {
        // The pedestrian leaves the pool first and gets its faction and temper afterwards, so code
        // that runs during the take does not see the new values yet.
        return TakeWalker(*pool, faction, at, temper);
    }
    // With the pedestrian template the answer is Simple for the calm controller and Smart for the
    // fighting one.
    static ControllerType Mood(const NPC& npc) { return npc.BaseNPC->CurrentControllerType(); }

    void Seconds(float s) { world.RunSeconds(s); }
    static EntityManager& Registry() { return EntityManager::Instance(); }

    // SetUp fills this pointer and the next three, so they are valid in the test body.
    PoolManager* pool = nullptr;
    Game::Character::PlayerInfoManager* info = nullptr;
    Game::Character::Stats::LevelManager* levels = nullptr;
    Game::GlobalComponent::Qwest::GameEventManager* hub = nullptr;
    // Null until Factions() runs, as hero is until Hero() does. A second call points it to the new
    // manager, while the earlier object stays in the scene.
    FactionsManager* factions = nullptr;
    Game::Character::CharacterController::Player* hero = nullptr;
};

}  // namespace Testing
