/*
 * Builds the default bindings with one small helper for each kind of control. A name may have
 * several entries, such as "Horizontal" for keys and for a stick, so a lookup by name must expect
 * more than one.
 */
#include "engine/input/InputAxis.h"

namespace Engine {

std::vector<InputAxis> InputAxis::Defaults() {
    using K = KeyCode;
    auto keys = [](const char* name, K neg, K pos, K altNeg, K altPos) {
        InputAxis a;
        a.Name = name;
        a.NegativeButton = neg;
        a.PositiveButton = pos;
        a.AltNegativeButton = altNeg;
        a.AltPositiveButton = altPos;
        // At 3 units per second a key axis takes a third of a second from 0 to 1, and as long to
        // fall back.
        a.Gravity = 3.0f;
        a.Dead = 0.001f;
        a.Sensitivity = 3.0f;
        a.Snap = true;
        return a;
    };
    // Buttons reach full value at once and drop at once.
    auto button = [](const char* name, K pos, K altPos) {
        InputAxis a;
        a.Name = name;
        a.PositiveButton = pos;
        a.AltPositiveButton = altPos;
        // At 60 frames per second, 1000 units per second allows about 16.7 units a frame, far more
        // than the distance from 0 to 1.
        a.Gravity = 1000.0f;
        a.Dead = 0.001f;
        a.Sensitivity = 1000.0f;
        return a;
    };
    auto mouse = [](const char* name, int axis) {
        InputAxis a;
        a.Name = name;
        a.Type = InputAxisType::MouseMovement;
        a.Axis = axis;
        // A movement of 10 pixels reads as 1.
        a.Sensitivity = 0.1f;
        return a;
    };
    auto stick = [](const char* name, int axis, bool invert) {
        InputAxis a;
        a.Name = name;
        a.Type = InputAxisType::JoystickAxis;
        a.Axis = axis;
        // A stick at 0.15 reads 0, which hides small drift around the center.
        a.Dead = 0.19f;
        a.Invert = invert;
        return a;
    };
    // Some keys serve two names: Space is both "Jump" and "Submit", and JoystickButton0 both
    // "Fire1" and "Submit".
    return {
        keys("Horizontal", K::LeftArrow, K::RightArrow, K::A, K::D),
        keys("Vertical", K::DownArrow, K::UpArrow, K::S, K::W),
        button("Fire1", K::LeftControl, K::Mouse0),
        button("Fire2", K::LeftAlt, K::Mouse1),
        button("Fire3", K::LeftShift, K::Mouse2),
        button("Jump", K::Space, K::None),
        mouse("Mouse X", 0),
        mouse("Mouse Y", 1),
        mouse("Mouse ScrollWheel", 2),
        stick("Horizontal", 0, false),
        // Sticks report down as positive; up is positive for the game.
        stick("Vertical", 1, true),
        button("Fire1", K::JoystickButton0, K::None),
        button("Fire2", K::JoystickButton1, K::None),
        button("Fire3", K::JoystickButton2, K::None),
        button("Jump", K::JoystickButton3, K::None),
        button("Submit", K::Return, K::JoystickButton0),
        button("Submit", K::KeypadEnter, K::Space),
        button("Cancel", K::Escape, K::JoystickButton1),
    };
}

}  // namespace Engine
