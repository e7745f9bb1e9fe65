/*
 * Searches the panel's children at each opening and closing and keeps no list, so widgets added
 * below it later are switched too.
 */
#include "game/controls/panels/CarControlPanel.h"

#include "engine/core/SceneObject.h"
#include "game/controls/touch/JoyPad.h"
#include "game/controls/touch/Joystick.h"

void CarControlPanel::SetWidgets(bool on) {
    for (Joystick* stick : GetComponentsInChildren<Joystick>(true)) stick->SetEnabled(on);
    for (JoyPad* pad : GetComponentsInChildren<JoyPad>(true)) pad->SetEnabled(on);
}

void CarControlPanel::OnOpen() {
    SetWidgets(true);
}

void CarControlPanel::OnClose() {
    SetWidgets(false);
}
