// The panel of the hero on foot: the move stick, the look pad, and the aim stick that the fire
// button switches on while it is held.
#pragma once

#include "engine/core/Object.h"
#include "game/controls/panels/ControlPanel.h"

class CharacterControlPanel : public ControlPanel {
public:
    Engine::Ref<JoyPad> AimJoystick;
    Engine::Ref<TouchPad> RotatePad;
    Engine::Ref<Joystick> MoveJoystick;

    void OnOpen() override;
    void OnClose() override;
};
