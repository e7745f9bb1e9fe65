// The camera package's RPG preset: the stick or the keys move, a click on the ground sends the
// body there, the wheel and the zoom keys zoom, the rotate keys and a drag turn the view.
#pragma once

#include "game/controls/input/GameInput.h"

namespace Game::Character::Input {

enum class MousePanRotDirection {
    Horizontal_R = 1,
    Horizontal_L = -1,
    Vertical_U = 2,
    Vertical_D = -2
};
enum class MoveMethod { Waypoint = 0, Stick = 1 };

class RPGInput : public GameInput {
public:
    MousePanRotDirection MouseRotateDirection = MousePanRotDirection::Horizontal_R;
    MoveMethod MoveOption = MoveMethod::Waypoint;

    InputPreset PresetType() const override { return InputPreset::RPG; }
    void UpdateInput(InputArray& inputs) override;
};

}  // namespace Game::Character::Input
