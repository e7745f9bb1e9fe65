// The drawn rope: building the coil of a 35 m shot (202 points), and a frame of the rope while it
// straightens (its 202 points made anew and handed to the line), each with its allocations; the
// rope keeps its buffers from shot to shot and frame to frame, so neither may allocate.
#include <benchmark/benchmark.h>

#include "bench/AllocationWatch.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "game/character/rope/Rope.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;

namespace {

struct RopeScene {
    World world;
    RopeNamespace::Rope* rope = nullptr;
    LineRenderer* line = nullptr;

    RopeScene() {
        SceneObject* hook = SceneObject::Create("Hook");
        hook->GetTransform().SetPosition({0.3f, 1.4f, 0.2f});
        SceneObject* o = SceneObject::Create("Rope");
        line = o->AddComponent<LineRenderer>();
        rope = o->AddComponent<RopeNamespace::Rope>();
        rope->HookPlaceholder = &hook->GetTransform();
        world.RunFrames(1, 0.02f);
    }
};

void BM_RopeCoilOf35Metres(benchmark::State& state) {
    RopeNamespace::RopePointsMaker maker(0.62831855f, 0.1f, 20.0f, 0.1f);
    maker.CreateCurve(35.0f);
    AllocationWatch watch(state);
    for (auto _ : state) benchmark::DoNotOptimize(maker.CreateCurve(35.0f).data());
    watch.Report();
    state.counters["points"] = static_cast<double>(maker.points.size());
}
BENCHMARK(BM_RopeCoilOf35Metres);

// The rope's own frame: to the hook, turned to the anchor, the straightening curve to the line.
void BM_RopeStraighteningFrame(benchmark::State& state) {
    RopeScene scene;
    // A straightening that lasts: the frames all stay in it.
    scene.rope->ShootTarget({0.3f, 1.4f, 35.2f}, 0.0f, 1.0e6f, false);
    scene.rope->Update();
    scene.rope->Update();
    AllocationWatch watch(state);
    for (auto _ : state) {
        scene.rope->Update();
        benchmark::DoNotOptimize(scene.line->Positions().data());
    }
    watch.Report();
    state.counters["points"] = static_cast<double>(scene.line->PositionCount());
}
BENCHMARK(BM_RopeStraighteningFrame);

// A whole shot's building and its first straightening frame, as a new shot from the air does.
void BM_RopeShotAndFrame(benchmark::State& state) {
    RopeScene scene;
    scene.rope->ShootTarget({0.3f, 1.4f, 35.2f}, 0.0f, 1.0e6f, false);
    scene.rope->Update();
    AllocationWatch watch(state);
    for (auto _ : state) {
        scene.rope->ShootTarget({0.3f, 1.4f, 35.2f}, 0.0f, 1.0e6f, false);
        scene.rope->Update();
        scene.rope->Update();
        benchmark::DoNotOptimize(scene.line->Positions().data());
    }
    watch.Report();
}
BENCHMARK(BM_RopeShotAndFrame);

}  // namespace

BENCHMARK_MAIN();
