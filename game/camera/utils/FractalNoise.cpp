/*
 * Sums octaves of gradient noise in which each further whole octave is scaled by the signal of the
 * coarser ones. The constructor prepares the octave weights and a shuffled lookup table;
 * afterwards the noise methods only read them, so equal inputs give equal results.
 */
#include "game/camera/utils/FractalNoise.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Random.h"

namespace Game::Character::Utils {

namespace {
// The slope and curvature of this curve are zero at t = 0 and t = 1, so neighbouring noise cells
// join without a visible crease. Fade(0.5) is 0.5.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The low three bits choose one of eight gradients, and the result is its dot product with the
// offset from the cell corner. A hash of 10 gives 10 & 7 = 2, so x - y.
float Grad(uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}
}  // namespace

FractalNoise::FractalNoise(float h, float lac, float oct)
    : lacunarity(lac), octaves(std::max(oct, 1.0f)) {
    float frequency = 1.0f;
    // The inclusive bound stores one weight more than there are whole octaves, for the fractional
    // one. With octaves 2.5, lacunarity 2 and h 0.5 the weights are 1, 0.707 and 0.5.
    for (int i = 0; i <= static_cast<int>(octaves); ++i) {
        exponents.push_back(std::pow(frequency, -h));
        frequency *= lacunarity;
    }
    // A fixed table: the shakes look the same on every run.
    std::array<uint8_t, 256> p{};
    std::iota(p.begin(), p.end(), uint8_t{0});
    Engine::RandomSource random(1327);
    // A shuffle by swaps, so each value from 0 to 255 stays in the table exactly once.
    for (int i = 255; i > 0; --i)
        std::swap(p[static_cast<size_t>(i)], p[static_cast<size_t>(random.Range(0, i + 1))]);
    // The table is repeated so that Noise needs no wrapping on its sums: the largest index there
    // is 255 + 255 + 1 = 511.
    for (size_t i = 0; i < permutation.size(); ++i) permutation[i] = p[i & 255];
}

float FractalNoise::Noise(float x, float y) const {
    const float fx = std::floor(x), fy = std::floor(y);
    // The mask wraps cells to 0..255, negative ones included (-1 becomes 255), so the pattern
    // repeats every 256 units.
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    x -= fx;
    y -= fy;
    const float u = Fade(x), v = Fade(y);
    const auto& P = permutation;
    const uint8_t a = P[static_cast<size_t>(P[static_cast<size_t>(xi)] + yi)];
    const uint8_t b = P[static_cast<size_t>(P[static_cast<size_t>(xi + 1)] + yi)];
    const uint8_t c = P[static_cast<size_t>(P[static_cast<size_t>(xi)] + yi + 1)];
    const uint8_t d = P[static_cast<size_t>(P[static_cast<size_t>(xi + 1)] + yi + 1)];
    const float bottom = Grad(a, x, y) + u * (Grad(b, x - 1.0f, y) - Grad(a, x, y));
    const float top =
        Grad(c, x, y - 1.0f) + u * (Grad(d, x - 1.0f, y - 1.0f) - Grad(c, x, y - 1.0f));
    return bottom + v * (top - bottom);
}

float FractalNoise::HybridMultifractal(float x, float y, float offset) const {
    float result = (Noise(x, y) + offset) * exponents[0];
    float weight = result;
    x *= lacunarity;
    y *= lacunarity;
    const int whole = static_cast<int>(octaves);
    int i = 1;
    for (; i < whole; ++i) {
        // Without this cap a large offset would let the weight, and with it the fine octaves, grow
        // from step to step.
        weight = std::min(weight, 1.0f);
        const float signal = (Noise(x, y) + offset) * exponents[static_cast<size_t>(i)];
        result += weight * signal;
        weight *= signal;
        x *= lacunarity;
        y *= lacunarity;
    }
    const float remainder = octaves - static_cast<float>(whole);
    // The loop leaves i at the first unused weight. With octaves 2.5 that is index 2, and the
    // third octave is added at half strength.
    if (remainder > 0.0f) result += remainder * Noise(x, y) * exponents[static_cast<size_t>(i)];
    return result;
}

}  // namespace Game::Character::Utils
