// Probes what stands in front of a body: a steep face along the look, the top above it, and
// whether there is room to stand up there; the obstacle's kind follows from its height.
#pragma once

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/character/movement/Obstacle.h"

namespace Game::Character::CharacterController {

class ObstacleHelper {
public:
    // [Units: metres] obstacles lower than these heights are low, medium, high; higher ones are
    // no obstacle.
    static constexpr float HeightObstacleLow = 1.0f;
    static constexpr float HeightObstacleMid = 1.5f;
    static constexpr float HeightObstacleHigh = 3.0f;
    // [Units: metres] the room a body needs above a top to stand on it.
    static constexpr float HeightCharacter = 2.0f;

    // Orders ray hits nearest first.
    struct RayHitComparer {
        bool operator()(const Engine::RaycastHit& a, const Engine::RaycastHit& b) const {
            return a.distance < b.distance;
        }
    };

    // A face within maxDistance along dir (from half a metre above pos) on the layers, steeper
    // than about 78 degrees, and the top found from maxHeight above it; the zero record when
    // either is missing.
    static Obstacle FindObstacle(const Engine::Vector3& pos, const Engine::Vector3& dir,
                                 float maxDistance, float maxHeight, Engine::LayerMask layerMask);
    // None without 2 m of room above the top; else by the top's height over the ground point.
    static ObstacleType GetType(const Engine::Vector3& ground, const Engine::Vector3& wall);
};

}  // namespace Game::Character::CharacterController
