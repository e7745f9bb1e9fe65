/*
 * Produces repeatable random numbers from a four-word state and shapes them into ranges, points
 * and rotations. Each draw advances the state, so the same seed gives the same results only if the
 * calls come in the same order. The static functions share one source, and a draw anywhere shifts
 * what later callers get.
 */
#include "engine/core/Random.h"

namespace Engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
// k must be 1 to 31, because a shift by 32 is undefined.
inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s[0] = static_cast<uint32_t>(a);
    s[1] = static_cast<uint32_t>(a >> 32);
    s[2] = static_cast<uint32_t>(b);
    s[3] = static_cast<uint32_t>(b >> 32);
    // From an all-zero state the generator would return zeros forever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

uint32_t RandomSource::Next() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomSource::Value() {
    // 24 random bits over [0, 2^24], so both ends can come out.
    return static_cast<float>(Next() % 16777217u) / 16777216.0f;
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as max - min can overflow an int: -2000000000 to 2000000000 spans 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    uint64_t r = (static_cast<uint64_t>(Next()) << 32 | Next()) % span;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

// Built on first use with the default seed, so runs repeat until InitState is given another.
RandomSource& Random::Source() {
    static RandomSource source;
    return source;
}

void Random::InitState(uint64_t seed) { Source().Seed(seed); }
float Random::Value() { return Source().Value(); }
int Random::Range(int min, int max) { return Source().Range(min, max); }
float Random::Range(float min, float max) { return Source().Range(min, max); }

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        float sq = Vec3::SqrMagnitude(v);
        // Keeping only points inside the ball avoids favouring the cube's corners; about 52% of
        // tries pass. Points very near the centre are dropped, since dividing by their length is
        // unreliable.
        if (sq > 1e-6f && sq <= 1.0f) return v / std::sqrt(sq);
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Vec3::SqrMagnitude(v) <= 1.0f) return v;
    }
}

// Draws from the square until a point falls in the circle, about 79% of tries.
Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Quaternion Random::RotationUniform() {
    float u1 = Value(), u2 = Value() * 2.0f * Mathf::PI, u3 = Value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(Quaternion(a * std::cos(u3), a * std::sin(u2), a * std::cos(u2),
                                     b * std::sin(u3)));
}

}  // namespace Engine
