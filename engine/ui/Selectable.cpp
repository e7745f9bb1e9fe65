#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (Transform* t = &GetTransform(); t; t = t->Parent()) {
        SceneObject& o = t->GetSceneObject();
        bool stop = false;
        for (int i = 0; i < o.ComponentCount(); ++i) {
            auto* g = dynamic_cast<CanvasGroup*>(o.GetComponentAt(i));
            if (!g || !g->Enabled()) continue;
            if (!g->Interactable) return false;
            stop = stop || g->IgnoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = TargetGraphic.Get();
    if (!g) return;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal:
            g->SetTint(Colors.NormalColor);
            break;
        case SelectionState::Highlighted:
            g->SetTint(Colors.HighlightedColor);
            break;
        case SelectionState::Pressed:
            g->SetTint(Colors.PressedColor);
            break;
        case SelectionState::Disabled:
            g->SetTint(Colors.DisabledColor);
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.Button == PointerButton::Left) pointerDown = true;
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.Button == PointerButton::Left) pointerDown = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
}

void Selectable::Awake() {
    RequireRectTransform(*this);
    if (!TargetGraphic) TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UISystem* ui = UISystem::Current();
    if (ui &&
        std::find(ui->selectables.begin(), ui->selectables.end(), this) == ui->selectables.end())
        ui->selectables.push_back(this);
    ApplyState();
}

void Selectable::OnDisable() {
    if (UISystem* ui = UISystem::Current()) std::erase(ui->selectables, this);
    pointerDown = false;
    pointerInside = false;
    if (Graphic* g = TargetGraphic.Get()) g->SetTint(Colors.NormalColor);
}

}  // namespace Engine
