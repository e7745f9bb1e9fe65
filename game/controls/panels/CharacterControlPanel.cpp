/*
 * Hands the aim, look and move widgets to one call, with true on opening and false on closing.
 */
#include "game/controls/panels/CharacterControlPanel.h"

#include "game/controls/touch/JoyPad.h"
#include "game/controls/touch/Joystick.h"
#include "game/controls/touch/TouchPad.h"

void CharacterControlPanel::OnOpen() {
    SetCharacterWidgets(AimJoystick.Get(), RotatePad.Get(), MoveJoystick.Get(), true);
}

void CharacterControlPanel::OnClose() {
    SetCharacterWidgets(AimJoystick.Get(), RotatePad.Get(), MoveJoystick.Get(), false);
}
