// Orders boxed ray-cast hits by distance, nearest first (the mech's ground test sorts its hits
// with it). Anything but a ray-cast hit fails with std::bad_any_cast.
#pragma once

#include <any>

#include "engine/physics/PhysicsTypes.h"

namespace Game::Mech {

class RayHitComparer {
public:
    // -1, 0 or 1 as x's distance is less than, equal to or more than y's.
    int Compare(const std::any& x, const std::any& y) const {
        const float a = std::any_cast<const Engine::RaycastHit&>(x).distance;
        const float b = std::any_cast<const Engine::RaycastHit&>(y).distance;
        return a < b ? -1 : (a > b ? 1 : 0);
    }
};

}  // namespace Game::Mech
