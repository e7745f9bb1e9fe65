// The open distance behind the anchor by a cone of rays from a ring around the anchor to a wider
// ring around the camera, so that the sides of the view stay clear too.
#pragma once

#include <array>
#include <vector>

#include "game/camera/collision/ViewCollision.h"

namespace Game::Character::Collision {

class VolumetricCollision : public ViewCollision {
public:
    // [Units: metres] Added to each blocker's distance: the cone keeps the camera further in.
    static constexpr float offset = -0.5f;
    static constexpr int maxRays = 10;
    static constexpr int maxHitsPerRay = 10;

    explicit VolumetricCollision(Config& config);

    // "ConeSegments" rays (at most 10) start on the ring of "ConeRadius".x around the anchor,
    // each toward its point on the ring of "ConeRadius".y around the camera; the first four are
    // skewed by the world's left, forward, right and back, the others have no direction and find
    // nothing. A blocker at h gives h − "RaycastTolerance" − 0.5.
    float Process(const Engine::Vector3& cameraTarget, const Engine::Vector3& cameraDir,
                  float distance) override;

    // The ray table after the last call, for tests and the debug view.
    const std::array<Engine::Ray, maxRays>& Rays() const { return rays; }
    // How many rays the last call cast.
    int CastCount() const { return castCount; }

private:
    std::vector<Engine::RaycastHit> hits;
    std::array<Engine::Ray, maxRays> rays;
    std::vector<Engine::RaycastHit> currentHits;
    int castCount = 0;
};

}  // namespace Game::Character::Collision
