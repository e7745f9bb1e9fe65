// The open distance behind the anchor by a single ray toward the camera.
#pragma once

#include <vector>

#include "game/camera/collision/ViewCollision.h"

namespace Game::Character::Collision {

class SimpleCollision : public ViewCollision {
public:
    explicit SimpleCollision(Config& config);

    // A ray from the anchor against dir up to distance + "RaycastTolerance", every hit kept; a
    // blocker at h gives h − "RaycastTolerance".
    float Process(const Engine::Vector3& cameraTarget, const Engine::Vector3& cameraDir,
                  float distance) override;

private:
    // Reused from call to call.
    std::vector<Engine::RaycastHit> hits;
};

}  // namespace Game::Character::Collision
