// Weighted moving averages of two-axis values (InputFilter) and 3D points (PositionFilter): the
// newest sample weighs 1, the next the coefficient c, then c², ...; n samples are kept and the
// newest n − 1 are averaged.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace Game::Character::Input {

template <typename V>
class WeightedFilter {
public:
    // [Limits: 1 <= samplesNum] samplesNum zero samples, value zero.
    WeightedFilter(int samplesNum, float coef)
        : samples(static_cast<size_t>(std::max(samplesNum, 1)), V(0.0f)),
          weightCoef(coef),
          numSamples(std::max(samplesNum, 1)) {
        float w = 1.0f;
        for (int i = 0; i + 1 < numSamples; ++i, w *= weightCoef) weightSum += w;
    }

    // Shifts the history one place (the oldest drops out), puts the sample first and averages.
    void AddSample(const V& sample) {
        std::copy_backward(samples.begin(), samples.end() - 1, samples.end());
        samples[0] = sample;
        if (weightSum == 0.0f) {
            // A single kept sample has nothing to average: the newest stands.
            value = sample;
            return;
        }
        V sum(0.0f);
        float w = 1.0f;
        for (int i = 0; i + 1 < numSamples; ++i, w *= weightCoef)
            sum += w * samples[static_cast<size_t>(i)];
        value = sum / weightSum;
    }
    const V& GetValue() const { return value; }
    const std::vector<V>& GetSamples() const { return samples; }
    // Every sample becomes resetVal; the value waits for the next sample.
    void Reset(const V& resetVal) { std::fill(samples.begin(), samples.end(), resetVal); }

private:
    V value{0.0f};
    // Index 0 newest.
    std::vector<V> samples;
    float weightCoef;
    int numSamples;
    float weightSum = 0.0f;
};

using InputFilter = WeightedFilter<Engine::Vector2>;
using PositionFilter = WeightedFilter<Engine::Vector3>;

}  // namespace Game::Character::Input
