// A small game scene around the hero for the player tests: the body services, the faction
// manager, the vehicle, traffic and death services, and the hero's body of the procedural
// skeleton with its stats, set up by the player manager as the scene's default hero.
#pragma once

#include <string>

#include "engine/navigation/NavMeshAgent.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/character/player/PlayerInitializer.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/player/PlayerSetuperHelper.h"
#include "game/character/stats/StatsManager.h"
#include "game/combat/WeaponController.h"
#include "game/traffic/TrafficManager.h"
#include "tests/game/character/BodyFixture.h"

namespace Testing {

// The stats the hero's avatar reads, at their upgrade level 0 values: 100 health, 100 stamina.
inline Game::Character::Stats::UpgradeList HeroUpgrades() {
    using Game::Character::Stats::StatsMas;
    struct Row {
        StatsList stat;
        float base;
    };
    const Row rows[] = {
        {StatsList::Health, 100.0f},         {StatsList::HealthRegeneration, 0.0f},
        {StatsList::Stamina, 100.0f},        {StatsList::SuperFlySprintStaminaCost, 0.4f},
        {StatsList::BulletsDefence, 0.0f},   {StatsList::EnergyDefence, 0.0f},
        {StatsList::ExplosionsDefence, 0.0f}};
    Game::Character::Stats::UpgradeList list;
    for (const Row& row : rows) {
        StatsMas entry;
        entry.stat = row.stat;
        for (int level = 0; level <= StatsMas::MaxLevel; ++level)
            entry.values[level] = row.base * (1.0f + 0.2f * level);
        list.m_Details.push_back(entry);
    }
    return list;
}

class PlayerTest : public BodyTest {
protected:
    using Player = Game::Character::CharacterController::Player;
    using MoveState = Player::MoveState;
    using PlayerManager = Game::Character::CharacterController::PlayerManager;
    using PlayerDieManager = Game::Character::CharacterController::PlayerDieManager;

    void SetUp() override {
        BodyTest::SetUp();
        Factions();
        interactions = Engine::SceneObject::Create("PlayerInteractions")
                           ->AddComponent<Game::Character::PlayerInteractionsManager>();
        Engine::SceneObject::Create("Traffic")->AddComponent<Game::Traffic::TrafficManager>();
    }

    // A body of the hero on the root: the skeleton under "Model", capsule, 80 kg rigid body, the
    // test's movement driver, a path agent, the ground sensor, the player with its stats,
    // ragdoll and wake-up templates, and the set-up helper with its initialiser.
    static void BuildHeroBody(Engine::SceneObject& o) {
        o.SetLayer(BodyLayers::Character);
        o.SetTag("Player");
        auto* model = Engine::SceneObject::Create("Model");
        model->GetTransform().SetParent(&o.GetTransform(), false);
        auto* animator = o.AddComponent<Engine::Animator>();
        animator->SetAvatar(Engine::HumanoidSkeleton::Build(model->GetTransform()));
        animator->SetController(Engine::HumanoidClips::LocomotionController());
        auto* capsule = o.AddComponent<Engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0.0f, 0.9f, 0.0f});
        auto* body = o.AddComponent<Engine::Rigidbody>();
        body->SetMass(80.0f);
        body->SetConstraints(Engine::FreezeRotation);
        o.AddComponent<Engine::NavMeshAgent>();
        auto* sensor = o.AddComponent<Game::Character::SurfaceSensor>();
        sensor->SurfaceLayerMask = Engine::LayerMask::Of(BodyLayers::Terrain);
        sensor->TransformPositionOffset = {0.0f, 0.5f, 0.0f};
        o.AddComponent<SteeredDriver>();
        auto* player = o.AddComponent<Player>();
        player->Faction = Faction::Player;
        player->SetRootModel(model);
        player->Ragdoll = Engine::Template::Get(TestRagdollTemplate);
        player->RagdollWakeUper = Engine::Template::Get(TestWakeUperTemplate);
        player->stats.upgradeValues = HeroUpgrades();
        auto* helper = o.AddComponent<Game::Character::CharacterController::PlayerSetuperHelper>();
        helper->PlayerScript = player;
        helper->WeaponController = o.AddComponent<Game::Weapons::WeaponController>();
        helper->AnimationController = o.GetComponent<SteeredDriver>();
        helper->Initializer =
            o.AddComponent<Game::Character::CharacterController::PlayerInitializer>();
    }
    static Engine::SceneObject& HeroBody(const std::string& name, const Engine::Vector3& at) {
        auto* o = Engine::SceneObject::Create(name);
        o->SetActive(false);
        o->GetTransform().SetPosition(at);
        BuildHeroBody(*o);
        o->SetActive(true);
        return *o;
    }

    // The hero standing at the place, set up by the player manager that holds it.
    Player& Hero(const Engine::Vector3& at = {0, 0, 0}) {
        hero = HeroBody("Hero", at).GetComponent<Player>();
        auto* o = Engine::SceneObject::Create("PlayerManager");
        players = o->AddComponent<PlayerManager>();
        return *hero;
    }
    SteeredDriver& Stick() const { return *hero->GetSceneObject().GetComponent<SteeredDriver>(); }
    bool Standing() const { return hero->GetSceneObject().ActiveSelf(); }

    Game::Character::PlayerInteractionsManager* interactions = nullptr;
    PlayerManager* players = nullptr;
};

}  // namespace Testing
