// Vehicles: the fixed step of forty parked vehicles of every kind asleep on a street (their
// water, ground and far-away checks included, in a scene without a sector grid), and a car
// taken from its warm pool and placed at a kerb.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationWatch.h"
#include "bench/BodyStreet.h"
#include "content/Content.h"
#include "content/scenes/GameVehicles.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/pool/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;

namespace {

struct Street {
    World world;

    Street() {
        Debug::SetConsoleEnabled(false);
        Time::SetFixedDeltaTime(0.02f);
        Content::RegisterAll();
        world.AddSystem<PhysicsWorld>();
        BenchScenes::BodyStreet(400.0f);
    }
};

void BM_FortyParkedVehiclesAsleepFixedStep(benchmark::State& state) {
    Street street;
    PoolManager& pool = PoolManager::Instance();
    // Pools as large as the street needs, so none tops itself up while the step is timed.
    for (const auto& kind : Content::Scenes::ParkedVehicles)
        pool.InitPoolingPrefab(*Template::Get(kind.templateName), 12);
    std::vector<Game::Vehicle::DrivableVehicle*> parked;
    for (int i = 0; i < 40; ++i) {
        const auto& kind = Content::Scenes::ParkedVehicles[static_cast<size_t>(i) %
                                                           Content::Scenes::ParkedVehicles.size()];
        const Vector3 at{static_cast<float>(i % 8) * 12.0f - 42.0f, 0.0f,
                         static_cast<float>(i / 8) * 12.0f - 24.0f};
        SceneObject* o = pool.GetFromPool(*Template::Get(kind.templateName), at, Quat::Identity);
        parked.push_back(o->GetComponent<Game::Vehicle::DrivableVehicle>());
    }
    // Settled and asleep, past a first far-away check.
    street.world.RunFrames(600, 0.02f);
    int asleep = 0;
    for (auto* v : parked)
        if (v->MainRigidbody() && v->MainRigidbody()->IsSleeping()) ++asleep;
    AllocationWatch watch(state);
    for (auto _ : state) street.world.RunFrames(1, 0.02f);
    watch.Report();
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_FortyParkedVehiclesAsleepFixedStep)->Unit(benchmark::kMicrosecond);

void BM_TakeACarFromThePoolAndPlaceIt(benchmark::State& state) {
    Street street;
    PoolManager& pool = PoolManager::Instance();
    SceneObject& car = *Template::Get(Content::Scenes::CarTemplate);
    pool.InitPoolingPrefab(car, 4);
    street.world.RunFrames(5, 0.02f);
    for (auto _ : state) {
        SceneObject* taken = pool.GetFromPool(car, {10.0f, 0.0f, 20.0f}, Quat::Euler(0, 90, 0));
        state.PauseTiming();
        if (!taken) state.SkipWithError("the pool gave no car");
        pool.ReturnToPool(taken);
        street.world.RunFrames(1, 0.02f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TakeACarFromThePoolAndPlaceIt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
