/*
 * Hands the same three controls to SetCharacterWidgets with true on opening and false on closing;
 * both lists must match.
 */
#include "game/controls/panels/SubCharacterPanel.h"

#include "game/controls/touch/JoyPad.h"
#include "game/controls/touch/Joystick.h"
#include "game/controls/touch/TouchPad.h"

void SubCharacterPanel::OnOpen() {
    SetCharacterWidgets(AimJoystick.Get(), RotatePad.Get(), MoveJoystick.Get(), true);
}

void SubCharacterPanel::OnClose() {
    SetCharacterWidgets(AimJoystick.Get(), RotatePad.Get(), MoveJoystick.Get(), false);
}
