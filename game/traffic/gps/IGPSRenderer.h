// What draws one route line: the polyline given, or no route.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Game::GPS {

class IGPSRenderer {
public:
    virtual ~IGPSRenderer() = default;
    // Null shows no route.
    virtual void SetPositions(const std::vector<Engine::Vector3>* positions) = 0;
};

}  // namespace Game::GPS
