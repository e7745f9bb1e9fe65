#include "game/core/menu/BackButton.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

bool BackButton::BackButtonsActive = true;

void BackButton::ChangeBackButtonsStatus(bool active) {
    BackButtonsActive = active;
}

void BackButton::Awake() {
    _button = GetComponent<Engine::Button>();
}

void BackButton::Update() {
    // The gamepad's B is its back key.
    const bool back = Engine::Input::GetKeyDown(Engine::KeyCode::Escape) ||
                      Engine::Input::GetKeyDown(Engine::KeyCode::JoystickButton1);
    if (!BackButtonsActive || !back) return;
    Engine::Button* button = _button.Get();
    // A button the player could not press (disabled, or under an open dialog) does not answer
    // the back key either.
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return;
    button->OnClick.Invoke();
}
