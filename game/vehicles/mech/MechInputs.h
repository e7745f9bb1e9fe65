// What the mech's rider asks of it in one step: the stick, the side and back turns, the shot.
#pragma once

#include "engine/core/Math.h"

namespace Game::Mech {

struct MechInputs {
    Engine::Vector3 camMove{0.0f};
    // x turns, y walks forwards (back below -0.9 turns it round).
    Engine::Vector2 move{0.0f};
    Engine::Vector3 lookPos{0.0f};
    bool right90 = false;
    bool left90 = false;
    bool rotate180 = false;
    bool fire = false;
};

}  // namespace Game::Mech
