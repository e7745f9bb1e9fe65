/*
 * Registers the panel when it wakes and adds a delayed get-out button and two side-turn buttons to
 * the hero's widgets, which the base class switches.
 */
#include "game/controls/panels/MechControlPanel.h"

#include "engine/ui/Image.h"
#include "game/core/util/GameException.h"

Engine::Ref<MechControlPanel> MechControlPanel::instance;

MechControlPanel& MechControlPanel::Instance() {
    if (MechControlPanel* p = instance.Get()) return *p;
    throw Game::GameException("MechControlPanel is not initialized");
}

void MechControlPanel::Awake() {
    instance = this;
}

// Opening does not show these buttons and closing hides them, so this has to be called again for
// each opening that needs them.
void MechControlPanel::EnableToSideRotationButtons() {
    for (Engine::SceneObject* button : {RotateLeft.Get(), RotateRight.Get()})
        if (button) button->SetActive(true);
}

void MechControlPanel::OnOpen() {
    HeroWidgetsPanel::OnOpen();
    ShowLater(GetOutButton.Get(), GetInAnimationLength);
}

void MechControlPanel::OnClose() {
    HeroWidgetsPanel::OnClose();
    // Stops a show still waiting, so the button cannot appear after the panel has closed.
    HideNow(GetOutButton.Get());
    for (Engine::SceneObject* button : {RotateLeft.Get(), RotateRight.Get()})
        if (button) button->SetActive(false);
}
