// The panel of the flying hero: the same move stick, look pad and aim stick as on foot.
#pragma once

#include "engine/core/Object.h"
#include "game/controls/panels/ControlPanel.h"

class CharacterFlyControlPanel : public ControlPanel {
public:
    Engine::Ref<JoyPad> AimJoystick;
    Engine::Ref<TouchPad> RotatePad;
    Engine::Ref<Joystick> MoveJoystick;

    void OnOpen() override;
    void OnClose() override;
};
