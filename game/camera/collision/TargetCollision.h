// How far from the target's head toward the look point the view may be anchored: a probe from
// the head finds what stands between the two.
#pragma once

#include <vector>

#include "game/camera/collision/ViewCollision.h"

namespace Game::Character::Collision {

class TargetCollision {
public:
    static constexpr const char* Ignorecollisiontag = "IgnoreCollisionTag";
    static constexpr const char* Transparentcollisiontag = "TransparentCollisionTag";
    static constexpr const char* Targetsphereradius = "TargetSphereRadius";
    static constexpr int maxHits = 10;

    explicit TargetCollision(Config& config);

    // [Limits: 0 <= value <= 1] 1 when nothing blocks the way from the head to the look point,
    // else the nearest blocker's distance less "TargetSphereRadius", as a fraction of the way.
    // Transparent objects it meets are not faded; head and look point in one place give 1.
    float CalculateTarget(const Engine::Vector3& targetHead, const Engine::Vector3& cameraTarget);

private:
    Engine::Ref<Config> config;
    std::vector<Engine::RaycastHit> hits;
    std::vector<Engine::RaycastHit> currentHits;
};

}  // namespace Game::Character::Collision
