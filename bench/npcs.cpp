// City NPCs: a hit that kills a pooled pedestrian and hands it to its ragdoll (the damage rule,
// the alarm, the kill's bookkeeping, the coin drop and the ragdoll taken from the pool and posed),
// the fixed step of 30 corpses lying still on a street, and a frame of 30 pedestrians walking a
// ring of sidewalk with their animators.
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "bench/AllocationWatch.h"
#include "bench/BodyStreet.h"
#include "content/Content.h"
#include "content/scenes/GameNpcs.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/world/SectorManager.h"
#include "game/economy/PickUp.h"
#include "game/economy/PickUpManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/PedestrianHumanoidController.h"
#include "game/traffic/TrafficManager.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;
using Game::Character::CharacterController::DamageType;
using Game::Enemy::HumanoidStatusNPC;

namespace {

struct Street {
    World world;

    Street() {
        Debug::SetConsoleEnabled(false);
        Time::SetFixedDeltaTime(0.02f);
        Content::RegisterAll();
        world.AddSystem<PhysicsWorld>();
        BenchScenes::BodyStreet(200.0f);
        SceneObject* o = SceneObject::Create("PickUpManager");
        o->SetActive(false);
        o->AddComponent<PickUpManager>()->Pickups.emplace_back(
            Template::Get(Content::Scenes::CoinTemplate)->GetComponent<Game::PickUps::PickUp>());
        o->SetActive(true);
    }
    static HumanoidStatusNPC& Spawn(int i) {
        const Vector3 at{static_cast<float>(i % 6) * 4.0f - 10.0f, 0.0f,
                         static_cast<float>(i / 6) * 6.0f};
        return *Content::Scenes::SpawnPedestrian(i, at, 0.0f);
    }
};

void BM_KillingHitIntoARagdoll(benchmark::State& state) {
    Street street;
    street.world.RunFrames(5, 0.02f);
    std::vector<HumanoidStatusNPC*> ragdolls;
    for (auto _ : state) {
        state.PauseTiming();
        HumanoidStatusNPC& npc = Street::Spawn(0);
        street.world.RunFrames(1, 0.02f);
        state.ResumeTiming();
        npc.OnHit(DamageType::Bullet, nullptr, 1000.0f, {0, 1, 0}, {0, 0, 1}, 0.0f);
        state.PauseTiming();
        // The corpse and the coin go back, so the pools stay warm and small.
        if (!npc.IsDead()) state.SkipWithError("the hit did not kill");
        std::vector<Game::PickUps::PickUp*> coins(32);
        const int n = PoolManager::Instance().GetItemInUse<Game::PickUps::PickUp>(std::span(coins));
        for (int i = 0; i < n; ++i) PoolManager::Instance().ReturnToPool(coins[i]);
        std::vector<Animator*> bodies(64);
        const int m = PoolManager::Instance().GetItemInUse<Animator>(std::span(bodies));
        for (int i = 0; i < m; ++i)
            if (bodies[i]->GetTransform().Find("metarig/hips"))
                PoolManager::Instance().ReturnToPool(bodies[i]);
        street.world.RunFrames(1, 0.02f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KillingHitIntoARagdoll)->Unit(benchmark::kMicrosecond);

void BM_ThirtyRagdollsAtRestFixedStep(benchmark::State& state) {
    Street street;
    // Pools as large as the street needs, so none tops itself up while the step is timed.
    PoolManager& pool = PoolManager::Instance();
    pool.InitPoolingPrefab(*Template::Get(Content::Scenes::CoinTemplate), 40);
    for (int look = 0; look < Content::Scenes::PedestrianLookCount; ++look) {
        pool.InitPoolingPrefab(*Template::Get(Content::Scenes::PedestrianTemplate(look)), 12);
        pool.InitPoolingPrefab(*Template::Get(Content::Scenes::PedestrianRagdollTemplate(look)),
                               12);
    }
    for (int i = 0; i < 30; ++i) {
        HumanoidStatusNPC& npc = Street::Spawn(i);
        npc.RagdollDestroyTime = 0.0f;
        npc.Die();
    }
    // Fallen, come to rest and asleep.
    street.world.RunFrames(600, 0.02f);
    AllocationWatch watch(state);
    for (auto _ : state) street.world.RunFrames(1, 0.02f);
    watch.Report();
}
BENCHMARK(BM_ThirtyRagdollsAtRestFixedStep)->Unit(benchmark::kMicrosecond);

void BM_ThirtyPedestriansWalkingFrame(benchmark::State& state) {
    Street street;
    street.world.AddSystem<AnimationSystem>();
    // The sectors around a viewer in the middle of the ring, all of it active.
    SceneObject::Create("Sectors")->AddComponent<SectorManager>()->SetViewer(
        &SceneObject::Create("Viewer")->GetTransform());
    auto* traffic = SceneObject::Create("Traffic")->AddComponent<Game::Traffic::TrafficManager>();
    // Past the manager's deferred start, which would load (here: empty) graphs of its own.
    street.world.RunFrames(static_cast<int>(Game::Traffic::TrafficManager::StartDelay / 0.02f) + 10,
                           0.02f);
    // A ring of sidewalk 60 m square, three lines wide.
    Game::Traffic::RoadGraph graph;
    const Vector3 corners[] = {{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-30, 0, 30}};
    for (const Vector3& c : corners) {
        Game::Traffic::RoadPoint* p = graph.Make();
        p->Point = c;
        p->LineCount = 3;
        graph.Points.push_back(p);
    }
    for (size_t i = 0; i < 4; ++i) {
        graph.Points[i]->RoadLinks.push_back({graph.Points[(i + 1) % 4]});
        graph.Points[(i + 1) % 4]->RoadLinks.push_back({graph.Points[i]});
    }
    traffic->SetSidewalkGraph(std::move(graph));
    const auto& points = traffic->SidewalkPoints();
    PoolManager& pool = PoolManager::Instance();
    // Pools as large as the street needs, so none tops itself up while the frame is timed.
    for (int look = 0; look < Content::Scenes::PedestrianLookCount; ++look)
        pool.InitPoolingPrefab(*Template::Get(Content::Scenes::PedestrianTemplate(look)), 10);
    for (const char* controller : {Content::Scenes::NpcSimpleControllerTemplate,
                                   Content::Scenes::NpcPedestrianControllerTemplate})
        pool.InitPoolingPrefab(*Template::Get(controller), 34);
    int walking = 0;
    for (int i = 0; i < 30; ++i) {
        Game::Traffic::RoadPoint* from = points[static_cast<size_t>(i % 4)];
        Game::Traffic::RoadPoint* to = points[static_cast<size_t>((i + 1) % 4)];
        const int line = 1 + i % 3;
        Vector3 a{0.0f}, b{0.0f};
        traffic->CalcTargetSidewalkPoint(*from, *to, line, a, b);
        const float f = 0.1f + 0.1f * static_cast<float>(i / 4);
        HumanoidStatusNPC* npc = Content::Scenes::SpawnPedestrian(i, a + (b - a) * f, 0.0f);
        auto* walker = dynamic_cast<Game::Enemy::PedestrianHumanoidController*>(
            npc->BaseNPC->CurrentController());
        if (walker) {
            walker->InitPedestrianPath(from, to, line);
            ++walking;
        }
    }
    street.world.RunFrames(150, 0.02f);
    std::vector<Game::Enemy::BaseNPC*> inUse(64);
    if (walking != 30 || pool.GetItemInUse<Game::Enemy::BaseNPC>(std::span(inUse)) != 30)
        state.SkipWithError("not every pedestrian walks");
    AllocationWatch watch(state);
    for (auto _ : state) street.world.RunFrames(1, 0.02f);
    watch.Report();
}
BENCHMARK(BM_ThirtyPedestriansWalkingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
