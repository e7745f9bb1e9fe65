// Pooled pedestrians for tests: a humanoid NPC that counts the alarms it hears and switches from
// a calm controller to a fighting one when alarmed.
#pragma once

#include "engine/core/Template.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"

namespace Testing {

struct CalmController : Game::Enemy::BaseControllerNPC {};
struct FightController : Game::Enemy::BaseControllerNPC {};

// A pedestrian's health that counts the alarms it hears.
struct WatchfulStatus : Game::Enemy::HumanoidStatusNPC {
    int alarms = 0;
    void OnStatusAlarm(Game::Character::CharacterController::HitEntity* disturber) override {
        ++alarms;
        HumanoidStatusNPC::OnStatusAlarm(disturber);
    }
};

inline constexpr const char* PedestrianTemplate = "TestPedestrian";

inline void RegisterCombatTemplates() {
    using ControllerType = Game::Enemy::BaseNPC::NPCControllerType;
    Engine::Template::Register(
        "TestCalm", [](Engine::SceneObject& root) { root.AddComponent<CalmController>(); });
    Engine::Template::Register(
        "TestFight", [](Engine::SceneObject& root) { root.AddComponent<FightController>(); });
    Engine::Template::Register(PedestrianTemplate, [](Engine::SceneObject& root) {
        auto* npc = root.AddComponent<Game::Enemy::BaseNPC>();
        npc->SpecificNpcLinks = root.AddComponent<Game::Enemy::SpecificNPCLinks>();
        npc->StatusNpc = root.AddComponent<WatchfulStatus>();
        npc->QuietControllerType = ControllerType::Simple;
        npc->Controllers = {{ControllerType::Simple,
                             Engine::Template::Get("TestCalm")->GetComponent<CalmController>()},
                            {ControllerType::Smart,
                             Engine::Template::Get("TestFight")->GetComponent<FightController>()}};
    });
}

// A pedestrian of the faction and temper, taken from the pool at the position.
inline WatchfulStatus& TakeWalker(PoolManager& pool,
                                  Game::Character::CharacterController::Faction faction,
                                  const Engine::Vector3& at, Game::Enemy::ActionType temper) {
    auto* npc =
        pool.GetFromPool(*Engine::Template::Get(PedestrianTemplate), at, Engine::Quat::Identity)
            ->GetComponent<WatchfulStatus>();
    npc->Faction = faction;
    npc->BaseNPC->SpecificNpcLinks->SmartActionType = temper;
    return *npc;
}

}  // namespace Testing
