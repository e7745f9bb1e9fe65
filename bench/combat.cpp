// The damage model's hot paths: finding the nearest entity among 200 registered bodies, and a
// bullet through the whole damage rule of a pedestrian (crime check, alarm, health, events and
// its blood or sparks burst) once the pool and the registry are warm. A counting allocator checks
// that none of them allocates.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationWatch.h"
#include "content/scenes/GameCombat.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"
#include "game/character/effects/BloodHitEffect.h"
#include "game/character/effects/SparksHitEffect.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/registry/EntityManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/quests/GameEventManager.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEffectType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Relations;
using Game::Character::Extras::EntityManager;

namespace {

struct WalkController : Game::Enemy::BaseControllerNPC {};
struct RunController : Game::Enemy::BaseControllerNPC {};

// A street of the game scene: the services, the hero, and bodies every 3 m on a 20 x 10 grid.
struct Street {
    World world;
    PoolManager* pool = nullptr;
    Game::Character::CharacterController::Player* hero = nullptr;
    std::vector<HitEntity*> bodies;

    explicit Street(int count) {
        Debug::SetConsoleEnabled(false);
        Time::SetFixedDeltaTime(0.02f);
        Content::Scenes::RegisterCombatTemplates();
        SceneObject* services = SceneObject::Create("Services");
        pool = services->AddComponent<PoolManager>();
        services->AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
        SceneObject* factionsObject = SceneObject::Create("Factions");
        factionsObject->SetActive(false);
        factionsObject->AddComponent<Game::Character::CharacterController::FactionsManager>()
            ->NpcRelationsList = {{Faction::Civilian, Faction::Police, Relations::Friendly}};
        factionsObject->SetActive(true);

        SceneObject* heroObject = SceneObject::Create("Hero");
        heroObject->SetTag("Player");
        hero = heroObject->AddComponent<Game::Character::CharacterController::Player>();
        hero->Faction = Faction::Player;
        SceneObject::Create("PlayerManager")
            ->AddComponent<Game::Character::CharacterController::PlayerManager>();
        SceneObject::Create("PlayerInteractions")
            ->AddComponent<Game::Character::PlayerInteractionsManager>();
        hero->Initialization(true);

        using ControllerType = Game::Enemy::BaseNPC::NPCControllerType;
        Template::Register("BenchWalk",
                           [](SceneObject& root) { root.AddComponent<WalkController>(); });
        Template::Register("BenchRun",
                           [](SceneObject& root) { root.AddComponent<RunController>(); });
        Template::Register("BenchPedestrian", [](SceneObject& root) {
            auto* npc = root.AddComponent<Game::Enemy::BaseNPC>();
            npc->SpecificNpcLinks = root.AddComponent<Game::Enemy::SpecificNPCLinks>();
            npc->StatusNpc = root.AddComponent<Game::Enemy::HumanoidStatusNPC>();
            npc->Controllers = {
                {ControllerType::Simple,
                 Template::Get("BenchWalk")->GetComponent<WalkController>()},
                {ControllerType::Smart, Template::Get("BenchRun")->GetComponent<RunController>()}};
        });
        // A street of 200 needs pools above their usual bound of 100 copies.
        for (const char* name : {"BenchPedestrian", "BenchWalk", "BenchRun"}) {
            pool->InitPoolingPrefab(*Template::Get(name), count);
            pool->GetConfig(name)->MaximumCount = 2 * count;
        }
        for (int i = 0; i < count; ++i) {
            const Vector3 at(3.0f * static_cast<float>(i % 20), 0.0f,
                             3.0f * static_cast<float>(i / 20));
            SceneObject* o =
                pool->GetFromPool(*Template::Get("BenchPedestrian"), at, Quat::Identity);
            auto* npc = o->GetComponent<Game::Enemy::HumanoidStatusNPC>();
            npc->Faction = Faction::Civilian;
            bodies.push_back(npc);
        }
        world.RunFrames(2);
    }
};

void FindNearestOf200(benchmark::State& state) {
    Street street(200);
    EntityManager& registry = EntityManager::Instance();
    // Points over the grid and beyond it, so some searches find nothing.
    std::vector<Vector3> points;
    for (int i = 0; i < 64; ++i)
        points.emplace_back(static_cast<float>((i * 37) % 70) - 5.0f, 0.0f,
                            static_cast<float>((i * 11) % 40) - 5.0f);
    long found = 0;
    size_t i = 0;
    AllocationWatch watch(state);
    for (auto _ : state) {
        found += registry.Find(points[i++ & 63], 10.0f, "Player") != nullptr;
    }
    watch.Report();
    benchmark::DoNotOptimize(found);
}
BENCHMARK(FindNearestOf200);

constexpr int Batch = 32;

// One bullet per iteration on the same pedestrian; between batches the bursts run out and go
// back to the pool, and the victim is healed, all outside the timing.
void BulletThroughTheRule(benchmark::State& state) {
    Street street(200);
    const bool blood = state.range(0) != 0;
    SceneObject* effectObject = SceneObject::Create(blood ? "BloodHitEffect" : "SparksHitEffect");
    if (blood) {
        effectObject->AddComponent<Game::Character::Extras::BloodHitEffect>()->BloodSFXPrefabs = {
            Template::Get(Content::Scenes::BloodBurstTemplate)};
    } else {
        for (int e = 0; e < 2; ++e) {
            SceneObject* child = SceneObject::Create("Emitter");
            child->GetTransform().SetParent(&effectObject->GetTransform());
            auto* emitter = child->AddComponent<ParticleEmitter>();
            emitter->Emitting = false;
            emitter->MinEmission = emitter->MaxEmission = 16;
            emitter->MinEnergy = emitter->MaxEnergy = 0.3f;
        }
        effectObject->AddComponent<Game::Character::Extras::SparksHitEffect>();
    }
    HitEntity& victim = *street.bodies[25];
    victim.HitEffect = blood ? HitEffectType::Blood : HitEffectType::Sparks;
    const Vector3 chest = victim.GetTransform().Position() + Vector3(0.0f, 1.4f, -0.5f);
    auto shoot = [&] {
        victim.OnHit(DamageType::Bullet, street.hero, 0.5f, chest, {0, 0, 1}, 0.0f);
    };
    auto settle = [&] {
        street.world.RunSeconds(6.0f);
        victim.Health.Setup();
    };
    // Warm: the pool grows to a fight's worth of bursts and tops itself up in the background.
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 2 * Batch; ++i) shoot();
        street.world.RunSeconds(60.0f);
        victim.Health.Setup();
    }
    AllocationWatch watch(state);
    int i = 0;
    for (auto _ : state) {
        shoot();
        if (++i == Batch) {
            watch.Pause();
            settle();
            i = 0;
            watch.Resume();
        }
    }
    watch.Report();
    benchmark::DoNotOptimize(victim.Health.Current);
}
BENCHMARK(BulletThroughTheRule)->Arg(1)->Arg(0)->ArgName("blood");

}  // namespace

BENCHMARK_MAIN();
