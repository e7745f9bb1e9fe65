// A marker for objects the camera passes through, in every camera mode or only in the listed
// ones.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/camera/modes/Modes.h"

namespace Game::Character::Collision {

class IgnoreCollision : public Engine::Component {
public:
    // The camera mode kinds the marker works in; empty: all of them.
    std::vector<Modes::Type> NeededCameraMods;

    // True for an empty list, or when the rig's active mode is of a listed kind.
    bool IsWorkingForCurrentCamera() const;
};

}  // namespace Game::Character::Collision
