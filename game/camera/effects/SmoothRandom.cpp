/*
 * Samples one shared fractal noise at a scaled game time, with a separate row for each component
 * so that the three axes do not move together.
 */
#include "game/camera/effects/SmoothRandom.h"

#include "engine/core/Time.h"
#include "game/camera/utils/FractalNoise.h"

namespace Game::Character::Effects {

namespace {
const Utils::FractalNoise& Fractal() {
    static const Utils::FractalNoise fractal(1.27f, 2.04f, 8.36f);
    return fractal;
}
}  // namespace

Engine::Vector3 SmoothRandom::GetVector3(float speed) {
    // At 200 s and speed 10 this gives 200 × 0.01 × 10 = 20.
    const float t = Engine::Time::GetTime() * 0.01f * speed;
    const Utils::FractalNoise& f = Fractal();
    return {f.HybridMultifractal(t, 15.73f, 0.0f), f.HybridMultifractal(t, 63.94f, 0.0f),
            f.HybridMultifractal(t, 0.2f, 0.0f)};
}

}  // namespace Game::Character::Effects
