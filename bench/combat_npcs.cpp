// Combat NPCs: a frame of twenty of the yard's gang chasing a moving enemy on the navigation
// mesh of a street, their decisions twice a second included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "bench/AllocationWatch.h"
#include "bench/BodyStreet.h"
#include "content/Content.h"
#include "content/scenes/GameNpcWeapons.h"
#include "content/scenes/GameNpcs.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/factions/FactionsManager.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/RangedWeapon.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/ISmartHumanoidWeaponController.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/weapons/SmartHumanoidWeaponController.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;

namespace {

// Walks its object round a circle, so that the chase never ends.
struct Circler : Component {
    float angle = 0.0f;
    void FixedUpdate() override {
        angle += 0.3f * Time::FixedDeltaTime();
        GetTransform().SetPosition({12.0f * std::cos(angle), 0.0f, 12.0f * std::sin(angle)});
    }
};

void BM_TwentyGangFightersChasingFrame(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    Time::SetFixedDeltaTime(0.02f);
    Content::RegisterAll();
    World world;
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<AnimationSystem>();
    world.AddSystem<NavigationSystem>();
    BenchScenes::BodyStreet(80.0f);
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.4f;
    settings.voxelSize = 0.5f;
    settings.tileSize = 64;
    const std::vector<NavMeshBuildSource> ground{
        NavMeshBuildSource::Box({0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f})};
    std::string error;
    if (!NavMesh::AddNavMeshData(NavMeshBuilder::BuildNavMeshData(
            settings, ground, NavMeshBuilder::CalculateBounds(ground), {}, &error))) {
        state.SkipWithError(("no navigation mesh: " + error).c_str());
        return;
    }
    // The sectors around a viewer in the middle of the street, all of it active.
    SceneObject::Create("Sectors")->AddComponent<SectorManager>()->SetViewer(
        &SceneObject::Create("Viewer")->GetTransform());
    SceneObject* factions = SceneObject::Create("Factions");
    factions->SetActive(false);
    factions->AddComponent<Game::Character::CharacterController::FactionsManager>()
        ->NpcRelationsList = {
        {Faction::Gang, Faction::Police, Game::Character::CharacterController::Relations::Hostile}};
    factions->SetActive(true);
    SceneObject* cop = SceneObject::Create("Cop");
    cop->AddComponent<Circler>();
    auto* enemy = cop->AddComponent<HitEntity>();
    enemy->Faction = Faction::Police;
    enemy->Initialization(true);
    PoolManager& pool = PoolManager::Instance();
    // Pools as large as the street needs, so none tops itself up while the frame is timed.
    pool.InitPoolingPrefab(*Template::Get(Content::Scenes::GangMemberTemplate), 30);
    pool.InitPoolingPrefab(*Template::Get(Content::Scenes::GangControllerTemplate), 30);
    pool.InitPoolingPrefab(*Template::Get(Content::Scenes::NpcGunCaseTemplate), 30);
    int fighting = 0;
    std::vector<Game::Enemy::SmartHumanoidController*> fighters;
    for (int i = 0; i < 20; ++i) {
        const Vector3 at{static_cast<float>(i % 5) * 3.0f - 6.0f, 0.0f,
                         static_cast<float>(i / 5) * 3.0f - 4.5f};
        SceneObject* o = pool.GetFromPool(*Template::Get(Content::Scenes::GangMemberTemplate), at,
                                          Quat::Identity);
        auto* npc = o ? o->GetComponent<Game::Enemy::BaseNPC>() : nullptr;
        auto* fighter =
            npc ? dynamic_cast<Game::Enemy::SmartHumanoidController*>(npc->CurrentController())
                : nullptr;
        if (!fighter) continue;
        fighter->AddTarget(enemy);
        fighters.push_back(fighter);
        ++fighting;
    }
    // Before the frame is timed, all twenty have fired and reloaded their guns at once, swung
    // their bats at once, and entered their animator's shooting and swinging states: the first
    // shots, reloads and blows of a crowd set up the routines, delayed calls, triggers and
    // lists they keep, and a state's first look-up of the weapons what it keeps.
    for (Game::Enemy::SmartHumanoidController* fighter : fighters)
        if (auto* weapons = fighter->WeaponController.Get()) {
            weapons->ActivateWeaponByType(Game::Weapons::WeaponArchetype::Ranged);
            if (auto* smart = dynamic_cast<Game::Enemy::SmartHumanoidWeaponController*>(weapons))
                smart->AttackWithWeapon();
            for (const Ref<Game::Weapons::Weapon>& w : weapons->WeaponList())
                if (auto* gun = dynamic_cast<Game::Weapons::RangedWeapon*>(w.Get()))
                    gun->RechargeCall();
        }
    world.RunFrames(100, 0.02f);
    for (Game::Enemy::SmartHumanoidController* fighter : fighters)
        if (auto* weapons = fighter->WeaponController.Get()) {
            weapons->ActivateWeaponByType(Game::Weapons::WeaponArchetype::Melee);
            for (const Ref<Game::Weapons::Weapon>& w : weapons->WeaponList())
                if (auto* bat = dynamic_cast<Game::Weapons::MeleeWeapon*>(w.Get()))
                    for (const Game::Weapons::MeleeWeapon::MeleeAnim& blow : bat->MeleeAnimations)
                        bat->MeleeAttack(static_cast<int>(blow.AnimationState));
        }
    world.RunFrames(100, 0.02f);
    for (Game::Enemy::SmartHumanoidController* fighter : fighters)
        if (Animator* body = fighter->CurrentControlledNpc()->NPCAnimator.Get()) {
            body->Play("Shoot", 1);
            world.RunFrames(1, 0.02f);
            body->Play("Swing", 1);
        }
    // Half a minute of the chase: the first of everything a fight does now and then (the
    // crowd's peaks of routines, blows and shots at once) is behind them.
    world.RunFrames(1500, 0.02f);
    if (fighting != 20) state.SkipWithError("not every fighter has its combat controller");
    AllocationWatch watch(state);
    for (auto _ : state) world.RunFrames(1, 0.02f);
    watch.Report();
    NavMesh::RemoveAllNavMeshData();
}
BENCHMARK(BM_TwentyGangFightersChasingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
