// What a body in front of something it may climb over found: the kind of obstacle by its height,
// the point on its top, the normal of its face and how far the probes went.
#pragma once

#include "engine/core/Math.h"

namespace Game::Character::CharacterController {

enum class ObstacleType : int { None = 0, ObstacleLow = 1, ObstacleMedium = 2, ObstacleHigh = 3 };

// All zero: no obstacle.
struct Obstacle {
    ObstacleType Type = ObstacleType::None;
    // The point on the obstacle's top, a little in from its face.
    Engine::Vector3 WallPoint{0.0f};
    Engine::Vector3 WallNormal{0.0f};
    // [Units: metres] how far the downward probe travelled to the top.
    float Height = 0.0f;
    // [Units: metres] from the probe's start to the face.
    float Distance = 0.0f;
};

}  // namespace Game::Character::CharacterController
