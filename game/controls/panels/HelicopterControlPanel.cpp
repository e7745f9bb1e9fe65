/*
 * Registers the panel when it wakes and switches its flight widgets together through
 * ComponentStatus, which both opening and closing call. Opening then starts the wait for the
 * get-out button.
 */
#include "game/controls/panels/HelicopterControlPanel.h"

#include "engine/ui/Image.h"
#include "game/controls/touch/JoyPad.h"
#include "game/controls/touch/Joystick.h"
#include "game/controls/touch/TouchPad.h"
#include "game/core/util/GameException.h"

Engine::Ref<HelicopterControlPanel> HelicopterControlPanel::instance;

HelicopterControlPanel& HelicopterControlPanel::Instance() {
    if (HelicopterControlPanel* p = instance.Get()) return *p;
    throw Game::GameException("HelicopterControlPanel is not initialized");
}

void HelicopterControlPanel::Awake() {
    instance = this;
}

void HelicopterControlPanel::ComponentStatus(bool on) {
    // Off whichever way the panel goes, so the aim stick never starts out working when the panel
    // opens.
    if (JoyPad* aim = AimJoystick.Get()) aim->SetEnabled(false);
    // Cancels a pending show as well. OnClose therefore needs no hide of its own, and OnOpen must
    // call ShowLater after this, or the new show would be cancelled at once.
    HideNow(GetOutButton.Get());
    if (TouchPad* look = RotatePad.Get()) look->SetEnabled(on);
    if (Joystick* move = MoveJoystick.Get()) move->SetEnabled(on);
    if (Joystick* climb = ClimbJoystick.Get()) climb->SetEnabled(on);
}

void HelicopterControlPanel::OnOpen() {
    ComponentStatus(true);
    ShowLater(GetOutButton.Get(), GetInAnimationLength);
}

void HelicopterControlPanel::OnClose() {
    ComponentStatus(false);
}
