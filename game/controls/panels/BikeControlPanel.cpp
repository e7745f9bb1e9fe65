/*
 * Switches the sticks and the pedals' manager together with the panel, skipping unset references,
 * and leaves the timing of the get-out button to the base class.
 */
#include "game/controls/panels/BikeControlPanel.h"

#include "game/controls/touch/ControlButtonManager.h"
#include "game/controls/touch/Joystick.h"

void BikeControlPanel::SetWidgets(bool on) {
    for (const auto& stick : Joysticks)
        if (Joystick* s = stick.Get()) s->SetEnabled(on);
    if (ControlButtonManager* pedals = ButtonManager.Get()) pedals->SetEnabled(on);
}

void BikeControlPanel::OnOpen() {
    SetWidgets(true);
    ShowLater(GetOutButton.Get(), GetInAnimationLength);
}

void BikeControlPanel::OnClose() {
    SetWidgets(false);
    // Closing 0.4 s into a 1 s delay also cancels the show still waiting.
    HideNow(GetOutButton.Get());
}
