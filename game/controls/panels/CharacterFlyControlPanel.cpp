/*
 * Opens and closes through the same call on the aim, look and move widgets; only the final flag
 * differs.
 */
#include "game/controls/panels/CharacterFlyControlPanel.h"

#include "game/controls/touch/JoyPad.h"
#include "game/controls/touch/Joystick.h"
#include "game/controls/touch/TouchPad.h"

void CharacterFlyControlPanel::OnOpen() {
    SetCharacterWidgets(AimJoystick.Get(), RotatePad.Get(), MoveJoystick.Get(), true);
}

void CharacterFlyControlPanel::OnClose() {
    SetCharacterWidgets(AimJoystick.Get(), RotatePad.Get(), MoveJoystick.Get(), false);
}
