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
        Color t = g->Tint();
        t.a = isOn ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

}  // namespace Engine
