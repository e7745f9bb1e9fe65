/*
 * Keeps one visual state per control and tints its graphics to match. The pointer handlers only
 * record what happened in pointerDown and pointersInside; ApplyState turns those, the focus and
 * the interactable switches into a colour each time it runs. OnEnable enters the control in the
 * UISystem's list, whose members get ApplyState during the overlay, and OnDisable takes it out and
 * clears the pointer record.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ElementKind.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

// Climbs from the control to the root; an enabled group that is not interactable refuses at once,
// while disabled groups are passed over.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (Transform* t = &GetTransform(); t; t = t->Parent()) {
        SceneObject& o = t->GetSceneObject();
        bool stop = false;
        for (int i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.GetComponentAt(i);
            auto* g = KindOf(*c) == ElementKind::Group ? static_cast<CanvasGroup*>(c) : nullptr;
            if (!g || !g->Enabled()) continue;
            if (!g->Interactable) return false;
            // Only noted here, so that a further group on the same object can still refuse before
            // the climb ends.
            stop = stop || g->IgnoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

bool Selectable::IsPressed() const {
    return (pointerDown && pointersInside > 0) || Time::UnscaledTime() < submittedUntil;
}

SelectionState Selectable::CurrentSelectionState() const {
    // The order of the tests is the priority: a disabled control shows neither a press nor a
    // hover, though both are still recorded.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (pointersInside > 0) return SelectionState::Highlighted;
    const UISystem* ui = UISystem::Current();
    if (ui && ui->FocusVisible() && IsFocused()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

const Color& Selectable::StateColor() const {
    switch (CurrentSelectionState()) {
        case SelectionState::Highlighted:
            return Colors.HighlightedColor;
        case SelectionState::Pressed:
            return Colors.PressedColor;
        case SelectionState::Disabled:
            return Colors.DisabledColor;
        case SelectionState::Normal:
            break;
    }
    return Colors.NormalColor;
}

void Selectable::ApplyState() {
    const Color& c = StateColor();
    if (Graphic* g = TargetGraphic.Get()) g->SetTint(c);
    for (const Ref<Graphic>& more : MoreTargetGraphics)
        if (Graphic* g = more.Get()) g->SetTint(c);
}

bool Selectable::IsFocused() const {
    const UISystem* ui = UISystem::Current();
    return ui && ui->Focused() == this;
}

void Selectable::Select() {
    if (UISystem* ui = UISystem::Current()) ui->SetFocus(this);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.Button != PointerButton::Left) return;
    pointerDown = true;
    // A control pressed in the navigated panel takes the focus, so keys go on from there.
    if (UISystem* ui = UISystem::Current(); ui && IsInteractable()) ui->SetFocus(this);
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.Button == PointerButton::Left) pointerDown = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    ++pointersInside;
}
void Selectable::OnPointerExit(PointerEventData&) {
    // A control disabled and enabled again under a pointer restarts at 0 and still gets that
    // pointer's exit. Without the floor the count would fall to -1, and the next enter would only
    // bring it back to 0, with no highlight.
    pointersInside = std::max(0, pointersInside - 1);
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
    pointersInside = 0;
    submittedUntil = -1.0f;
    // Off the list, the control gets no more frame updates, so the normal colour is laid on
    // directly; StateColor could still answer with the disabled one.
    const Color& normal = Colors.NormalColor;
    if (Graphic* g = TargetGraphic.Get()) g->SetTint(normal);
    for (const Ref<Graphic>& more : MoreTargetGraphics)
        if (Graphic* g = more.Get()) g->SetTint(normal);
}

}  // namespace Engine
