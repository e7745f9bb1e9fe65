// The open distance behind the anchor by a sphere swept toward the camera, so that the camera
// keeps a margin to thin edges a ray would slip past.
#pragma once

#include <vector>

#include "game/camera/collision/ViewCollision.h"

namespace Engine {
class Collider;
}

namespace Game::Character::Collision {

class SphericalCollision : public ViewCollision {
public:
    explicit SphericalCollision(Config& config);

    // A sphere of "SphereCastRadius" r from one radius beyond the anchor, swept against dir up to
    // distance + r. When that start is already inside a blocker, a plain ray from a further
    // radius on, "SphereCastTolerance" + distance − r long. A blocker at h gives
    // h − "SphereCastTolerance".
    float Process(const Engine::Vector3& cameraTarget, const Engine::Vector3& cameraDir,
                  float distance) override;

private:
    std::vector<Engine::RaycastHit> hits;
    std::vector<Engine::Collider*> overlaps;
};

}  // namespace Game::Character::Collision
