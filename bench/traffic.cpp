// The traffic graphs at the size of a city: loading both baked graphs (reading the texts and
// filing the points by sector) and the nearest-point queries, by sector and over all points.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/world/SectorManager.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/roads/RoadGraphText.h"

using namespace Engine;
using Game::Traffic::RoadGraph;
using Game::Traffic::RoadGraphText;
using Game::Traffic::RoadPoint;
using Game::Traffic::TrafficManager;

namespace {

// A square grid of points `spacing` apart over the 1 km of the sector grid, each linked both
// ways to its neighbours: streets every 10 m give 10,201 road points, every 7 m 20,164 sidewalk
// points.
RoadGraph Grid(float spacing, int lines) {
    RoadGraph g;
    // The grid starts at -495 and the cast rounds down. Spacing 10 gives 99 + 1 = 100 points a
    // side, 10,000 in all, the last at 495; spacing 7 gives 141 + 1 = 142 a side, 20,164 in all,
    // the last at 492.
    const int n = static_cast<int>(990.0f / spacing) + 1;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            RoadPoint* p = g.Make();
            p->Point = {-495.0f + spacing * static_cast<float>(x), 0.0f,
                        -495.0f + spacing * static_cast<float>(z)};
            p->LineCount = lines;
            g.Points.push_back(p);
        }
    // Relies on the points having been pushed row by row, x fastest: with n = 100, at(3, 2) is
    // Points[203].
    auto at = [&](int x, int z) { return g.Points[static_cast<size_t>(z * n + x)]; };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Looking only towards +x and +z meets each neighbouring pair once, and both
            // directions are pushed there, so no link is doubled. A corner ends up with 2 links,
            // an inner point with 4.
            if (x + 1 < n) {
                at(x, z)->RoadLinks.push_back({at(x + 1, z), 0.0f});
                at(x + 1, z)->RoadLinks.push_back({at(x, z), 0.0f});
            }
            if (z + 1 < n) {
                at(x, z)->RoadLinks.push_back({at(x, z + 1), 0.0f});
                at(x, z + 1)->RoadLinks.push_back({at(x, z), 0.0f});
            }
        }
    return g;
}

struct City {
    World world;
    TrafficManager* traffic = nullptr;
    std::string roads, sidewalks;

    City() {
        Debug::SetConsoleEnabled(false);
        const auto dir = std::filesystem::temp_directory_path();
        roads = (dir / "bench_roads_vehicle.json").string();
        sidewalks = (dir / "bench_roads_pedestrian.json").string();
        // The temporary graph lives until the end of the full statement, so its points outlast the
        // write.
        RoadGraphText::WriteFile(roads, Grid(10.0f, 2).Points);
        RoadGraphText::WriteFile(sidewalks, Grid(7.0f, 3).Points);
        SceneObject::Create("Sectors")->AddComponent<SectorManager>();
        traffic = SceneObject::Create("Traffic")->AddComponent<TrafficManager>();
        traffic->SerializedMapForVehicle = roads;
        traffic->SerializedMapForPedestrian = sidewalks;
    }
    // Runs at program exit, as the one City is a static local; until then any benchmark can load
    // the files again.
    ~City() {
        std::remove(roads.c_str());
        std::remove(sidewalks.c_str());
    }
};

// Built on the first call and shared by the benchmarks, which call it before their timed loops, so
// writing the files is never measured.
City& TheCity() {
    static City city;
    return city;
}

void BM_LoadBothCityGraphs(benchmark::State& state) {
    City& city = TheCity();
    for (auto _ : state) {
        city.traffic->LoadGraphs();
        benchmark::DoNotOptimize(city.traffic->RoadPoints().data());
    }
    state.counters["road_points"] = static_cast<double>(city.traffic->RoadPoints().size());
    state.counters["sidewalk_points"] = static_cast<double>(city.traffic->SidewalkPoints().size());
}
BENCHMARK(BM_LoadBothCityGraphs)->Unit(benchmark::kMillisecond);

void BM_NearestPedestrianPointInSector(benchmark::State& state) {
    City& city = TheCity();
    // Loads here when no earlier benchmark has, as when a filter picks this one alone, and outside
    // the timing.
    if (city.traffic->SidewalkPoints().empty()) city.traffic->LoadGraphs();
    RandomSource random(5);
    for (auto _ : state) {
        // The fixed seed repeats the same positions in each run. Drawing them is part of the
        // measured time.
        const Vector3 at{random.Range(-490.0f, 490.0f), 0.0f, random.Range(-490.0f, 490.0f)};
        benchmark::DoNotOptimize(city.traffic->FindClosestPedestrianPoint(at));
    }
}
BENCHMARK(BM_NearestPedestrianPointInSector);

void BM_NearestRoadPointFullSearch(benchmark::State& state) {
    City& city = TheCity();
    if (city.traffic->RoadPoints().empty()) city.traffic->LoadGraphs();
    RandomSource random(6);
    for (auto _ : state) {
        const Vector3 at{random.Range(-490.0f, 490.0f), 0.0f, random.Range(-490.0f, 490.0f)};
        benchmark::DoNotOptimize(city.traffic->FindClosestRoadPointFullSearch(at));
    }
}
BENCHMARK(BM_NearestRoadPointFullSearch);

}  // namespace

// Stays outside the unnamed namespace, since it defines the program's main.
BENCHMARK_MAIN();
