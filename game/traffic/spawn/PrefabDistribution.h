// A weighted list of templates and its arithmetic: percentages, averages, blends by distance
// and random draws.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Game::Traffic {

class PrefabDistribution {
public:
    struct Chance {
        Engine::Ref<Engine::SceneObject> Prefab;
        // A weight; after Normalize, percentages summing to about 100.
        float Percent = 0.0f;
    };
    // A distribution and its distance, in the order given. [Units: metres]
    using DistancePairs = std::vector<std::pair<const PrefabDistribution*, float>>;
    // Nearer than this counts as this near, so that a marker on the spot weighs the most
    // instead of dividing by zero. [Units: metres]
    static constexpr float MinDistance = 0.01f;

    std::vector<Chance> Chances;

    // Each weight becomes its percentage of the total, to two decimals; a total of 0 leaves
    // the weights as they are. Returns this distribution.
    PrefabDistribution& Normalize();
    // The normalised sum of the distributions: templates in the order they first appear.
    static PrefabDistribution AverageDistribution(
        const std::vector<const PrefabDistribution*>& distributions);
    // The normalised average weighted by 1 / distance; shares below a tenth of a percent drop
    // to 0 and stay listed.
    static PrefabDistribution AverageDistanceDistribution(
        const DistancePairs& distributionToDistance);
    // A template drawn by weight; null when there is none to draw (no chances, or a total that
    // is not positive).
    Engine::SceneObject* GetRandomPrefab() const;
    // One line per chance: "{percent}% - {name}".
    std::string GetStatusForLog() const;

    float Total() const;
};

}  // namespace Game::Traffic
