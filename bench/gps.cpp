// A GPS route query on a city-sized road graph, the way the route lines ask: a new goal labels
// the whole graph from the goal outwards and walks the labels from the start. Beside it, a
// textbook A* from the start with a binary heap and the straight-line distance, stopping at the
// goal. Each reports the median and the 99th percentile of single queries over random pairs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/traffic/gps/PathFinderAlgorithm.h"
#include "game/traffic/roads/RoadMapPreprocessor.h"

using Game::GPS::AlgorithmDijkstra;
using Game::Traffic::RoadGraph;
using Game::Traffic::RoadPoint;

namespace {

// Junctions every 60 m over 2.4 km, jittered, a sixth of the streets missing, long streets
// split as the baker splits them: about 4,000 points.
RoadGraph& City() {
    static RoadGraph g = [] {
        RoadGraph city;
        Engine::RandomSource random(41);
        constexpr int Blocks = 40;
        constexpr float Spacing = 60.0f;
        for (int z = 0; z < Blocks; ++z)
            for (int x = 0; x < Blocks; ++x) {
                RoadPoint* p = city.Make();
                p->Point = {Spacing * static_cast<float>(x) + random.Range(-4.0f, 4.0f), 0.0f,
                            Spacing * static_cast<float>(z) + random.Range(-4.0f, 4.0f)};
                p->LineCount = 2;
                city.Points.push_back(p);
            }
        auto at = [&](int x, int z) { return city.Points[static_cast<size_t>(z * Blocks + x)]; };
        auto link = [](RoadPoint* a, RoadPoint* b) {
            a->RoadLinks.push_back({b, 0.0f});
            b->RoadLinks.push_back({a, 0.0f});
        };
        for (int z = 0; z < Blocks; ++z)
            for (int x = 0; x < Blocks; ++x) {
                if (x + 1 < Blocks && random.Value() > 0.16f) link(at(x, z), at(x + 1, z));
                if (z + 1 < Blocks && random.Value() > 0.16f) link(at(x, z), at(x, z + 1));
            }
        Game::Traffic::RoadMapPreprocessor::SplitLongLinks(city);
        return city;
    }();
    return g;
}

// The textbook A*: open set in a binary heap, closed on first pop, straight-line estimate.
struct AStar {
    std::unordered_map<const RoadPoint*, float> cost;
    std::unordered_map<const RoadPoint*, const RoadPoint*> from;
    std::vector<const RoadPoint*> path;

    bool Find(const RoadPoint* start, const RoadPoint* goal) {
        cost.clear();
        from.clear();
        path.clear();
        using Item = std::pair<float, const RoadPoint*>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        cost[start] = 0.0f;
        open.push({glm::distance(start->Point, goal->Point), start});
        while (!open.empty()) {
            const auto [f, p] = open.top();
            open.pop();
            if (p == goal) {
                for (const RoadPoint* at = goal; at; at = at == start ? nullptr : from[at])
                    path.push_back(at);
                return true;
            }
            const float g = cost[p];
            if (f > g + glm::distance(p->Point, goal->Point) + 1e-3f) continue;
            for (const auto& l : p->RoadLinks) {
                const float ng = g + glm::distance(p->Point, l.Link->Point);
                auto it = cost.find(l.Link);
                if (it == cost.end() || ng < it->second) {
                    cost[l.Link] = ng;
                    from[l.Link] = p;
                    open.push({ng + glm::distance(l.Link->Point, goal->Point), l.Link});
                }
            }
        }
        return false;
    }
};

template <typename Query>
void Percentiles(benchmark::State& state, Query&& query) {
    const RoadGraph& city = City();
    Engine::RandomSource random(7);
    std::vector<double> micros;
    micros.reserve(4096);
    const int n = static_cast<int>(city.Points.size());
    for (auto _ : state) {
        RoadPoint* start = city.Points[static_cast<size_t>(random.Range(0, n))];
        RoadPoint* goal = city.Points[static_cast<size_t>(random.Range(0, n))];
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(query(start, goal));
        const auto t1 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["points"] = static_cast<double>(city.Points.size());
}

void BM_RouteQueryNewGoal(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    AlgorithmDijkstra finder;
    finder.Init(City().Points, true);
    Percentiles(state,
                [&](RoadPoint* start, RoadPoint* goal) { return finder.GetPath(start, goal); });
}
BENCHMARK(BM_RouteQueryNewGoal)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The route lines' usual case: the goal stays and the player moves, so only the walk remains.
void BM_RouteQuerySameGoal(benchmark::State& state) {
    AlgorithmDijkstra finder;
    finder.Init(City().Points, true);
    RoadPoint* goal = City().Points[City().Points.size() / 2];
    Percentiles(state, [&](RoadPoint* start, RoadPoint*) { return finder.GetPath(start, goal); });
}
BENCHMARK(BM_RouteQuerySameGoal)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_TextbookAStar(benchmark::State& state) {
    AStar search;
    Percentiles(state, [&](RoadPoint* start, RoadPoint* goal) { return search.Find(start, goal); });
}
BENCHMARK(BM_TextbookAStar)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
