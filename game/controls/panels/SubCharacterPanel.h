// One sub-panel of the hero's panel (walking or flying): the move stick, the look pad and the aim
// stick that the fire button switches on.
#pragma once

#include "engine/core/Object.h"
#include "game/controls/panels/SubPanel.h"

class SubCharacterPanel : public SubPanel {
public:
    Engine::Ref<JoyPad> AimJoystick;
    Engine::Ref<TouchPad> RotatePad;
    Engine::Ref<Joystick> MoveJoystick;

    void OnOpen() override;
    void OnClose() override;
};
