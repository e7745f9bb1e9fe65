#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    ShowCheckmark();
    OnValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = Checkmark.Get()) {
        // The mark lies over the target graphic: it shows the state too, or the look of a
        // switched-on toggle would never change.
        Color t = StateColor();
        t.a = isOn ? t.a : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::ApplyState() {
    Selectable::ApplyState();
    ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnSubmit() {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

}  // namespace Engine
