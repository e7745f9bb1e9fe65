// Seedable random source for gameplay: ranges as the platform gives them.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

// xoshiro128** generator: small, fast and the same sequence on every platform.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0x5eed5eedULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    // Uniform in [0, 1].
    float Value();
    // Integer in [min, max): max excluded; min when max <= min.
    int Range(int min, int max);
    // Float in [min, max], both ends included.
    float Range(float min, float max);

private:
    uint32_t s[4];
};

class Random {
public:
    static void InitState(uint64_t seed);
    static float Value();
    static int Range(int min, int max);
    static float Range(float min, float max);
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();
    static Quaternion RotationUniform();
    static RandomSource& Source();
};

}  // namespace Engine
