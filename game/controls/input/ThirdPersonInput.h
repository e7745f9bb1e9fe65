// The game's input preset: the slots from the named virtual axes and buttons that the on-screen
// widgets write and that the keyboard, mouse and gamepad bindings feed on a desktop.
#pragma once

#include "game/controls/input/GameInput.h"

namespace Game::Character::Input {

class ThirdPersonInput : public GameInput {
public:
    static constexpr const char* Reset = "Reset";
    static constexpr const char* HorizontalR = "Horizontal_R";
    static constexpr const char* VerticalR = "Vertical_R";
    static constexpr const char* MouseX = "Mouse X";
    static constexpr const char* MouseY = "Mouse Y";
    static constexpr const char* Horizontal = "Horizontal";
    static constexpr const char* Vertical = "Vertical";
    static constexpr const char* Aim = "Aim";
    static constexpr const char* Fire = "Fire";
    static constexpr const char* Crouch = "Crouch";
    static constexpr const char* Walk = "Walk";
    static constexpr const char* Jump = "Jump";
    static constexpr const char* Sprint = "Sprint";
    static constexpr const char* Jab = "Jab";
    static constexpr const char* Cross = "Cross";
    static constexpr const char* ShootRope = "ShootRope";
    static constexpr const char* Fly = "Fly";
    static constexpr const char* Action = "Action";

    InputPreset PresetType() const override { return InputPreset::ThirdPerson; }
    // Rotate from the right stick axes (the mouse while the pointer is locked and the stick
    // rests), Move from the left axes through the pad filter, the flags from the buttons held.
    // Pan, Zoom, Die and WaypointPos stay invalid.
    void UpdateInput(InputArray& inputs) override;
};

}  // namespace Game::Character::Input
