// One binding of a named axis or button: keys, mouse movement or a gamepad stick.
#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace Engine {

enum class InputAxisType { KeyOrMouseButton, MouseMovement, JoystickAxis };

struct InputAxis {
    std::string Name;
    KeyCode NegativeButton = KeyCode::None;
    KeyCode PositiveButton = KeyCode::None;
    KeyCode AltNegativeButton = KeyCode::None;
    KeyCode AltPositiveButton = KeyCode::None;
    // Units per second back to 0 when no key is held.
    float Gravity = 0.0f;
    // Values of sticks below this read 0.
    float Dead = 0.0f;
    // Keys: units per second towards the target; mouse: factor on pixels; sticks: factor.
    float Sensitivity = 1.0f;
    // Reversing jumps through 0 instead of gliding.
    bool Snap = false;
    bool Invert = false;
    InputAxisType Type = InputAxisType::KeyOrMouseButton;
    // Mouse: 0 x, 1 y, 2 wheel. Sticks: 0 left x, 1 left y, 2 right x, 3 right y, 4 left
    // trigger, 5 right trigger.
    int Axis = 0;

    // The platform's default bindings: "Horizontal", "Vertical" (arrows, WASD, left stick),
    // "Fire1", "Fire2", "Fire3", "Jump", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Submit",
    // "Cancel".
    static std::vector<InputAxis> Defaults();
};

}  // namespace Engine
