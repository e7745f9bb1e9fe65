// The object model's hot paths: creating and destroying objects, the fixed step over many
// components, and a save of one preference entry.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"

using namespace Engine;

namespace {

struct Mover : Component {
    Vector3 velocity{1, 0, 0};
    void FixedUpdate() override {
        Transform& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + velocity * Time::DeltaTime());
    }
};
// Its body is a single increment, so its share of a fixed step is almost all the cost of reaching
// the component.
struct Counter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
};
// Overrides nothing, so it adds only the cost of being attached and destroyed.
struct Idle : Component {};

void CreateAndDestroy10k(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    World world;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            SceneObject* o = SceneObject::Create("o");
            o->AddComponent<Mover>();
            o->AddComponent<Counter>();
            o->AddComponent<Idle>();
            Destroy(o);
        }
        // Kept inside the timed loop, so work the world leaves until a frame is counted with the
        // 10000 creations that caused it.
        world.Frame(0.0f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(CreateAndDestroy10k)->Unit(benchmark::kMillisecond);

void FixedStepOver5000Components(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    World world;
    for (int i = 0; i < 2500; ++i) {
        SceneObject* o = SceneObject::Create("o");
        o->AddComponent<Mover>();
        o->AddComponent<Counter>();
    }
    world.Frame(0.0f);                                         // Start everything
    for (auto _ : state) world.Frame(Time::FixedDeltaTime());  // exactly one fixed step
    // 2500 objects with two stepping components each make 5000 items per iteration, so the rate
    // reads per component, not per object.
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(FixedStepOver5000Components)->Unit(benchmark::kMicrosecond);

void PrefsSaveOneEntry(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / "overcity-bench-prefs";
    // The directory name is fixed, so files left by an interrupted run are cleared first; a
    // missing directory is no error here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Prefs::Open((dir / "prefs.db").string());
    int i = 0;
    for (auto _ : state) {
        // The value rises each time, so no save is handed the number already stored.
        Prefs::SetInt("counter", ++i);
        Prefs::Save();
    }
    // Closed before the directory holding its file is deleted.
    Prefs::Close();
    std::filesystem::remove_all(dir);
}
// A fixed count keeps the library from choosing its own, so each run makes exactly 10000 saves.
BENCHMARK(PrefsSaveOneEntry)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
