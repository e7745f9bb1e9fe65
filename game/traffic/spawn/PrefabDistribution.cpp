/*
 * Treats a distribution as plain weights that need not add up to 100. Normalize scales them in
 * place, and AverageDistribution merges several lists by template before normalising the sum.
 * AverageDistanceDistribution scales normalised copies by closeness and hands them to
 * AverageDistribution, so its inputs stay untouched. GetRandomPrefab draws against the actual
 * total, so it works with or without Normalize.
 */
#include "game/traffic/spawn/PrefabDistribution.h"

#include <charconv>
#include <cmath>

#include "engine/core/Random.h"

namespace Game::Traffic {

namespace {

float RoundToCents(double value) {
    return static_cast<float>(std::nearbyint(value * 100.0) / 100.0);
}

}  // namespace

float PrefabDistribution::Total() const {
    float total = 0.0f;
    for (const Chance& c : Chances) total += c.Percent;
    return total;
}

PrefabDistribution& PrefabDistribution::Normalize() {
    const float total = Total();
    // The negated test also turns away a NaN total, which would spoil every weight.
    if (!(total > 0.0f)) return *this;
    // The total was taken before the loop, so overwriting weights doesn't shift the divisor. Three
    // equal weights become 33.33 each, 99.99 together.
    for (Chance& c : Chances) c.Percent = RoundToCents(100.0 * c.Percent / total);
    return *this;
}

PrefabDistribution PrefabDistribution::AverageDistribution(
    const std::vector<const PrefabDistribution*>& distributions) {
    PrefabDistribution result;
    for (const PrefabDistribution* d : distributions) {
        if (!d) continue;
        for (const Chance& c : d->Chances) {
            auto it = std::find_if(result.Chances.begin(), result.Chances.end(),
                                   [&](const Chance& r) { return r.Prefab == c.Prefab; });
            if (it != result.Chances.end())
                it->Percent += c.Percent;
            else
                result.Chances.push_back(c);
        }
    }
    // The inputs are summed as they stand, so a list with larger weights pulls the result harder.
    result.Normalize();
    return result;
}

PrefabDistribution PrefabDistribution::AverageDistanceDistribution(
    const DistancePairs& distributionToDistance) {
    double s = 0.0;
    for (const auto& [d, distance] : distributionToDistance)
        s += 1.0 / std::max(distance, MinDistance);
    std::vector<PrefabDistribution> weighted;
    weighted.reserve(distributionToDistance.size());
    for (const auto& [d, distance] : distributionToDistance) {
        if (!d) continue;
        PrefabDistribution copy;
        copy.Chances = d->Chances;
        copy.Normalize();
        const double inverse = 1.0 / std::max(distance, MinDistance);
        for (Chance& c : copy.Chances) {
            // Distances 10 and 30 give factors of 0.75 and 0.25, so a 40 percent chance in the
            // nearer list contributes 30.
            const float share = static_cast<float>(inverse * ((1.0 / s) * c.Percent));
            c.Percent = share < 0.1f ? 0.0f : share;
        }
        weighted.push_back(std::move(copy));
    }
    std::vector<const PrefabDistribution*> list;
    list.reserve(weighted.size());
    for (const PrefabDistribution& w : weighted) list.push_back(&w);
    return AverageDistribution(list);
}

Engine::SceneObject* PrefabDistribution::GetRandomPrefab() const {
    const float total = Total();
    if (Chances.empty() || !(total > 0.0f)) return nullptr;
    const float r = Engine::Random::Range(0.0f, total);
    float c = 0.0f;
    for (const Chance& chance : Chances) {
        // Walks the running sum: with weights 50, 30 and 20, a draw of 60 passes the first and
        // lands in the second, below 80. A weight of 0 spans nothing and is passed over.
        if (r < c + chance.Percent) return chance.Prefab.Get();
        c += chance.Percent;
    }
    // Reached when the draw isn't below the final sum, as when it equals the total.
    return Chances.back().Prefab.Get();
}

std::string PrefabDistribution::GetStatusForLog() const {
    std::string text;
    for (const Chance& c : Chances) {
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, c.Percent);
        text.append(buffer, ec == std::errc() ? end : buffer);
        text += "% - ";
        if (const Engine::SceneObject* prefab = c.Prefab.Get()) text += prefab->Name();
        text += '\n';
    }
    return text;
}

}  // namespace Game::Traffic
