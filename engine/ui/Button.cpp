/*
 * Clicks and submits both invoke OnClick, behind the same active and interactable checks.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

// A submit carries no event data, so no pointer button is tested.
void Button::OnSubmit() {
    if (IsActiveAndEnabled() && IsInteractable()) OnClick.Invoke();
}

}  // namespace Engine
