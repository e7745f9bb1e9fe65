// Navigation over a 1 km by 1 km street grid: the bake, batches of 100 path queries between
// random street points (with their 99th percentile), and 200 agents walking.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationSystem.h"

using namespace Engine;

namespace {

// 10 x 10 blocks of 80 m with 20 m streets between them, every block a 20 m tall building.
constexpr float CitySize = 1000.0f;
// Block and Street add up to a pitch of 100 m, and the ten blocks per side that StreetGrid loops
// over then fill CitySize exactly. Changing one of the three sizes means changing the others or
// the loop count, or the streets and StreetPoint no longer line up.
constexpr float Block = 80.0f;
constexpr float Street = 20.0f;

// The ground box is 1 m thick and centred at y = -0.5, so its top lies at y = 0, where the
// buildings stand and StreetPoint places its points.
std::vector<NavMeshBuildSource> StreetGrid() {
    std::vector<NavMeshBuildSource> sources;
    sources.push_back(NavMeshBuildSource::Box({0, -0.5f, 0}, {CitySize, 1, CitySize}));
    const float pitch = Block + Street;
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z) {
            // Block centres run from -500 + 10 + 40 = -450 to 450 in steps of 100. The first block
            // covers -490 to -410, which leaves half a street along the city's edge and full
            // streets centred on -400, -300 and so on up to 400.
            Vector3 centre{-CitySize / 2 + Street / 2 + Block / 2 + x * pitch, 10,
                           -CitySize / 2 + Street / 2 + Block / 2 + z * pitch};
            sources.push_back(NavMeshBuildSource::Box(centre, {Block, 20, Block}));
        }
    return sources;
}

// Used by both the timed bake and BakedCity, so the queries and the agents run on a mesh built
// with the settings that BakeStreetGrid measures.
NavMeshBuildSettings CitySettings() {
    NavMeshBuildSettings s;
    s.voxelSize = 0.5f;
    s.tileSize = 64;
    return s;
}

// The static is initialised on the first call, and later calls hand out the same mesh. The
// benchmark library may call a benchmark function several times while it settles on an iteration
// count, and without this each call would bake the city again. Both callers ask for it before
// their timed loop.
std::shared_ptr<NavMeshData> BakedCity() {
    static std::shared_ptr<NavMeshData> data = [] {
        auto sources = StreetGrid();
        return NavMeshBuilder::BuildNavMeshData(CitySettings(), sources,
                                                NavMeshBuilder::CalculateBounds(sources));
    }();
    return data;
}

// A point in the middle of one of the streets between the blocks.
Vector3 StreetPoint(RandomSource& r) {
    // Street centres are whole pitches from the edge: a draw of 1 gives -400 and 9 gives 400. The
    // other coordinate stays 5 m inside the city, and the last draw decides which axis the street
    // follows. Each point takes three draws, so adding or removing one changes every later point
    // of a seeded run.
    const float pitch = Block + Street;
    float along = r.Range(-CitySize / 2 + 5, CitySize / 2 - 5);
    float across = -CitySize / 2 + pitch * static_cast<float>(r.Range(1, 10));
    return r.Range(0, 2) ? Vector3(along, 0, across) : Vector3(across, 0, along);
}

void BakeStreetGrid(benchmark::State& state) {
    // The sources are built once outside the loop, while the bounds are computed inside it and
    // count towards the bake time.
    auto sources = StreetGrid();
    for (auto _ : state) {
        auto data = NavMeshBuilder::BuildNavMeshData(CitySettings(), sources,
                                                     NavMeshBuilder::CalculateBounds(sources));
        benchmark::DoNotOptimize(data);
        // A bake that returns null is reported as 0 tiles.
        state.counters["tiles"] = data ? data->TileCount() : 0;
    }
}
BENCHMARK(BakeStreetGrid)->Iterations(1)->Unit(benchmark::kMillisecond);

void HundredPathQueries(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    World world;
    world.AddSystem<NavigationSystem>().SetData(BakedCity());
    RandomSource random(42);
    // The pairs are drawn before timing starts and reused in every iteration, so the iterations
    // repeat the same 100 queries.
    std::vector<std::pair<Vector3, Vector3>> pairs;
    for (int i = 0; i < 100; ++i) pairs.emplace_back(StreetPoint(random), StreetPoint(random));
    std::vector<double> times;
    NavMeshPath path;
    int complete = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : pairs) {
            // Each query has its own clock readings, because the library's timer only gives a mean
            // over the whole batch and the percentile needs single times. Storing the sample falls
            // outside the measured interval.
            auto start = std::chrono::steady_clock::now();
            bool found = NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
            auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            // A query counts only if it was found and reaches its target; a path with any other
            // status lowers complete_pct.
            complete += found && path.Status() == NavMeshPathStatus::PathComplete;
        }
    }
    std::sort(times.begin(), times.end());
    // The index needs the sorted order and stays below the size, as the product is cut to a whole
    // number. One iteration gives 100 samples and index 99, the largest; ten give 1,000 samples
    // and index 990.
    state.counters["p99_ms"] = times[static_cast<size_t>(times.size() * 0.99)];
    state.counters["max_ms"] = times.back();
    state.counters["complete_pct"] = 100.0 * complete / times.size();
    state.SetItemsProcessed(state.iterations() * pairs.size());
}
BENCHMARK(HundredPathQueries)->Unit(benchmark::kMillisecond);

void TwoHundredAgentsWalking(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    World world;
    auto& nav = world.AddSystem<NavigationSystem>();
    nav.SetData(BakedCity());
    RandomSource random(7);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = SceneObject::Create("walker");
        o->GetTransform().SetPosition(StreetPoint(random));
        auto* a = o->AddComponent<NavMeshAgent>();
        a->SetDestination(StreetPoint(random));
        agents.push_back(a);
    }
    // This full frame has to come after the destinations are set and before the loop, so that the
    // first planning is not timed. The loop then steps the navigation system alone, without the
    // rest of the world's frame.
    world.Frame(1.0f / 60);  // paths planned
    for (auto _ : state) nav.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * agents.size());
}
BENCHMARK(TwoHundredAgentsWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
