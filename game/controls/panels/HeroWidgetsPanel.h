// A panel with the hero's three widgets: the move stick, the look pad, and the aim stick that the
// fire button switches on while it is held.
#pragma once

#include "engine/core/Object.h"
#include "game/controls/touch/JoyPad.h"
#include "game/controls/touch/Joystick.h"
#include "game/controls/touch/TouchPad.h"

template <typename Base>
class HeroWidgetsPanel : public Base {
public:
    Engine::Ref<JoyPad> AimJoystick;
    Engine::Ref<TouchPad> RotatePad;
    Engine::Ref<Joystick> MoveJoystick;

    // Open, the aim stick rests and the look pad and the move stick work; closed, all three rest.
    void OnOpen() override { SetWidgets(true); }
    void OnClose() override { SetWidgets(false); }

private:
    void SetWidgets(bool open) {
        if (JoyPad* aim = AimJoystick.Get()) aim->SetEnabled(false);
        if (TouchPad* look = RotatePad.Get()) look->SetEnabled(open);
        if (Joystick* move = MoveJoystick.Get()) move->SetEnabled(open);
    }
};
