// A generated city's road graph for the route tests: a jittered grid of junctions with some
// streets missing, every street two-way, long ones split as the baker splits them.
#pragma once

#include "engine/core/Random.h"
#include "game/traffic/roads/RoadMapPreprocessor.h"
#include "game/traffic/roads/RoadPoint.h"

namespace Testing {

inline Game::Traffic::RoadGraph CityGraph(int blocks, float spacing, uint64_t seed,
                                          float missing = 0.15f) {
    using Game::Traffic::RoadPoint;
    Engine::RandomSource random(seed);
    Game::Traffic::RoadGraph g;
    const float half = spacing * static_cast<float>(blocks - 1) / 2.0f;
    for (int z = 0; z < blocks; ++z)
        for (int x = 0; x < blocks; ++x) {
            RoadPoint* p = g.Make();
            p->Point = {-half + spacing * static_cast<float>(x) + random.Range(-4.0f, 4.0f), 0.0f,
                        -half + spacing * static_cast<float>(z) + random.Range(-4.0f, 4.0f)};
            p->LineCount = 1 + static_cast<int>(random.Range(0, 2));
            g.Points.push_back(p);
        }
    auto at = [&](int x, int z) { return g.Points[static_cast<size_t>(z * blocks + x)]; };
    auto link = [](RoadPoint* a, RoadPoint* b) {
        a->RoadLinks.push_back({b, 0.0f});
        b->RoadLinks.push_back({a, 0.0f});
    };
    for (int z = 0; z < blocks; ++z)
        for (int x = 0; x < blocks; ++x) {
            if (x + 1 < blocks && random.Value() >= missing) link(at(x, z), at(x + 1, z));
            if (z + 1 < blocks && random.Value() >= missing) link(at(x, z), at(x, z + 1));
        }
    Game::Traffic::RoadMapPreprocessor::SplitLongLinks(g);
    return g;
}

}  // namespace Testing
