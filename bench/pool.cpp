// The pool, timer and sector grid hot paths: take and return of a warm pool (at once and after a
// delay), 10,000 slow-update timers advanced by one step, and sector updates. A counting allocator
// checks that these paths allocate nothing once warm; a benchmark that sees an allocation reports
// an error.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationWatch.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/core/pool/IInitable.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/SlowUpdateProc.h"
#include "game/core/world/SectorManager.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;

namespace {

struct Payload : Component, IInitable {
    int uses = 0;
    void Init() override { ++uses; }
    void DeInit() override {}
};
struct Decoration : Component {};

constexpr int Batch = 64;

// A world with a pool manager whose "BenchCrate" pool holds 100 vacant copies, warmed by a few
// rounds of taking and returning a batch.
struct PoolScene {
    World world;
    PoolManager* pool = nullptr;
    SceneObject* prefab = nullptr;
    std::vector<SceneObject*> taken;

    PoolScene() {
        Debug::SetConsoleEnabled(false);
        Template::Register("BenchCrate", [](SceneObject& root) {
            root.AddComponent<Payload>();
            root.AddComponent<Decoration>();
        });
        pool = SceneObject::Create("PoolManager")->AddComponent<PoolManager>();
        prefab = Template::Get("BenchCrate");
        pool->InitPoolingPrefab(*prefab, 100);
        taken.reserve(Batch);
        for (int round = 0; round < 8; ++round) {
            TakeBatch();
            ReturnBatch();
        }
    }
    // A frame as the windowed game runs it: the user-interface layer dispatches OnGUI, which
    // also compacts that callback list.
    void Step() {
        world.Frame(Time::FixedDeltaTime());
        world.DispatchOnGUI();
    }
    void TakeBatch() {
        for (int i = 0; i < Batch; ++i) taken.push_back(Take(i));
        Step();
    }
    void ReturnBatch() {
        for (SceneObject* o : taken) pool->ReturnToPool(o);
        taken.clear();
        Step();
    }
    SceneObject* Take(int i) {
        return pool->GetFromPool(*prefab, Vector3(static_cast<float>(i), 0, 0), Quat::Identity);
    }
};

void PoolTakeWarm(benchmark::State& state) {
    PoolScene scene;
    AllocationWatch watch(state);
    int i = 0;
    for (auto _ : state) {
        scene.taken.push_back(scene.Take(i));
        if (++i == Batch) {
            watch.Pause();
            scene.Step();
            scene.ReturnBatch();
            i = 0;
            watch.Resume();
        }
    }
    watch.Report();
}
BENCHMARK(PoolTakeWarm);

void PoolReturnWarm(benchmark::State& state) {
    PoolScene scene;
    scene.TakeBatch();
    AllocationWatch watch(state);
    for (auto _ : state) {
        scene.pool->ReturnToPool(scene.taken.back());
        scene.taken.pop_back();
        if (scene.taken.empty()) {
            watch.Pause();
            scene.Step();
            scene.TakeBatch();
            watch.Resume();
        }
    }
    watch.Report();
}
BENCHMARK(PoolReturnWarm);

void PoolTakeAndReturnWarm(benchmark::State& state) {
    PoolScene scene;
    AllocationWatch watch(state);
    int i = 0;
    for (auto _ : state) {
        scene.pool->ReturnToPool(scene.Take(i));
        // The platform's callback lists are compacted by the frame loop.
        if (++i == Batch) {
            watch.Pause();
            scene.Step();
            i = 0;
            watch.Resume();
        }
    }
    watch.Report();
}
BENCHMARK(PoolTakeAndReturnWarm);

// A copy taken and handed back after a delay, as every point sound is: the delayed return is a
// routine, whose frame and bookkeeping must come from the routines' own free lists once warm.
void PoolDelayedReturnWarm(benchmark::State& state) {
    PoolScene scene;
    auto round = [&] {
        for (int i = 0; i < Batch; ++i) scene.pool->ReturnToPoolWithDelay(scene.Take(i), 0.01f);
        scene.Step();
        scene.Step();
    };
    for (int warm = 0; warm < 4; ++warm) round();
    AllocationWatch watch(state);
    for (auto _ : state) round();
    watch.Report();
    state.SetItemsProcessed(state.iterations() * Batch);
}
BENCHMARK(PoolDelayedReturnWarm)->Unit(benchmark::kMicrosecond);

void SlowUpdateProc10000Timers(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    World world;
    world.GetTimeState().deltaTime = 0.02f;
    long fired = 0;
    std::vector<SlowUpdateProc> timers;
    timers.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        timers.emplace_back([&fired] { ++fired; }, 0.1f + 0.0002f * static_cast<float>(i));
    AllocationWatch watch(state);
    for (auto _ : state)
        for (SlowUpdateProc& t : timers) t.ProceedOnFixedUpdate();
    watch.Report();
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(SlowUpdateProc10000Timers)->Unit(benchmark::kMicrosecond);

// The viewer alternates between two sectors at speed (with look-ahead), or stays in one.
void SectorUpdate(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    World world;
    SceneObject* viewer = SceneObject::Create("Viewer");
    viewer->GetTransform().SetPosition(Vector3(90, 0, 50));
    SceneObject* gridObject = SceneObject::Create("SectorManager");
    gridObject->SetActive(false);
    SectorManager* grid = gridObject->AddComponent<SectorManager>();
    grid->SetViewer(&viewer->GetTransform());
    gridObject->SetActive(true);
    long announced = 0;
    grid->AddOnActivateListener([&announced](const std::vector<int>& s) { announced += s.size(); });
    grid->AddOnDeactivateListener(
        [&announced](const std::vector<int>& s) { announced += s.size(); });
    const bool crossing = state.range(0) != 0;
    const Vector3 positions[2] = {{90, 0, 50}, {crossing ? 110.0f : 95.0f, 0, 50}};
    for (int warm = 0; warm < 4; ++warm) {
        viewer->GetTransform().SetPosition(positions[warm % 2]);
        grid->SectorStatusUpdate();
    }
    AllocationWatch watch(state);
    int i = 0;
    for (auto _ : state) {
        viewer->GetTransform().SetPosition(positions[++i % 2]);
        grid->SectorStatusUpdate();
    }
    watch.Report();
    benchmark::DoNotOptimize(announced);
}
BENCHMARK(SectorUpdate)->Arg(1)->Arg(0)->ArgName("crossing");

}  // namespace

BENCHMARK_MAIN();
