// One input slot of the frame: a value of its kind (a two-axis vector, a flag, a number or a world
// point), whether it was written since the last reset, and whether writes are accepted.
#pragma once

#include <variant>

#include "engine/core/Math.h"
#include "game/controls/input/InputType.h"

namespace Game::Character::Input {

using InputValue = std::variant<std::monostate, bool, float, Engine::Vector2, Engine::Vector3>;

class Input {
public:
    // Written since the last reset; readers treat an invalid slot as no input.
    bool Valid = false;
    InputType Type = InputType::Pan;
    // The last written value; empty at creation.
    InputValue Value;
    // Writes are accepted only while set.
    bool Enabled = false;
};

}  // namespace Game::Character::Input
