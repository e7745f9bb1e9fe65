// The controls facade the game calls: reads of the named virtual axes and buttons that the
// on-screen widgets write and the desktop bindings feed.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class Controls : public Engine::Component {
public:
    // The value of the named virtual axis in the current frame, 0 at rest.
    static float GetAxis(std::string_view name);
    // Held in the current frame.
    static bool GetButton(std::string_view name);
    // Pressed, and released, in the current frame.
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};
