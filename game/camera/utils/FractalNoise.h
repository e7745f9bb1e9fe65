// Musgrave's hybrid multifractal over two-dimensional gradient noise: smooth, irregular motion
// for the camera's shakes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Game::Character::Utils {

class FractalNoise {
public:
    // h: how fast the octaves fade; lacunarity: the frequency step between octaves; octaves may
    // be fractional, the last one weighed by the fraction.
    FractalNoise(float h, float lacunarity, float octaves);

    // Roughly within [-1.5, 1.5] for offset 0.
    float HybridMultifractal(float x, float y, float offset) const;
    // Gradient noise within about [-1, 1], 0 at whole coordinates.
    float Noise(float x, float y) const;

private:
    float lacunarity;
    float octaves;
    std::vector<float> exponents;
    std::array<uint8_t, 512> permutation{};
};

}  // namespace Game::Character::Utils
