// The controls facade the game calls; so far the reads of named virtual axes.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class Controls : public Engine::Component {
public:
    // The value of the named virtual axis in the current frame, 0 at rest.
    static float GetAxis(std::string_view name);
};
