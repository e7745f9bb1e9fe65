#include "game/controls/touch/ButtonOnUp.h"

void ButtonOnUp::OnPointerDown(Engine::PointerEventData&) {
    pressed = true;
}

void ButtonOnUp::OnPointerUp(Engine::PointerEventData&) {
    pressed = false;
    OnUpEvents.Invoke();
}

void ButtonOnUp::OnDisable() {
    // Hidden while held (a panel switched away), the finger's release would never reach it.
    if (!pressed) return;
    pressed = false;
    OnUpEvents.Invoke();
}
