// A smoothly wandering random vector over game time, the same for every caller at one moment:
// the motion of the shakes.
#pragma once

#include "engine/core/Math.h"

namespace Game::Character::Effects {

class SmoothRandom {
public:
    // Each component the hybrid multifractal of (game time × 0.01 × speed, its own row).
    static Engine::Vector3 GetVector3(float speed);
};

}  // namespace Game::Character::Effects
