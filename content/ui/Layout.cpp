/*
 * Brings menu elements in line with the live scene by recomputing them, with no change events. The
 * grid, the stack, the locked look and the dialog run again in every LateUpdate, so a child or
 * header switched on or off is picked up without a call. The fade and the modal scope hang on
 * OnEnable instead: it restarts the one, and for the other saves the covered group's state until
 * OnDisable.
 */
#include "content/ui/Layout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Content::UI {

void PanelFade::OnEnable() {
    elapsed = 0.0f;
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->Alpha = 0.0f;
}

void PanelFade::Update() {
    auto* group = GetComponent<Engine::CanvasGroup>();
    // The step that reaches Seconds clamps t to 1 and writes full alpha; later frames leave Alpha
    // alone. Half way, t = 0.5 already gives 0.75.
    if (!group || elapsed >= Seconds) return;
    elapsed += Engine::Time::UnscaledDeltaTime();
    const float t = Seconds > 0.0f ? std::min(elapsed / Seconds, 1.0f) : 1.0f;
    group->Alpha = t * (2.0f - t);  // eases out
}

void GridLayout::Arrange() {
    const int columns = std::max(Columns, 1);
    int active = 0;
    for (Engine::Transform* child : GetTransform().Children())
        if (child->GetSceneObject().ActiveSelf()) ++active;
    int index = 0;
    for (Engine::Transform* child : GetTransform().Children()) {
        if (!child->GetSceneObject().ActiveSelf() || !child->IsRectTransform()) continue;
        const int row = index / columns, column = index % columns;
        // The last row is centred on its own when it is not full.
        const int inRow = std::min(columns, active - row * columns);
        // With 7 active children in 5 columns the second row holds 2: at the default sizes it is
        // 432 wide, with centres at x = -116 and 116.
        const float width = inRow * CellSize.x + (inRow - 1) * Spacing.x;
        const float x = -0.5f * width + 0.5f * CellSize.x + column * (CellSize.x + Spacing.x);
        const float y = -0.5f * CellSize.y - row * (CellSize.y + Spacing.y);
        static_cast<Engine::RectTransform*>(child)->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f},
                                                          {x, y}, CellSize);
        ++index;
    }
}

void VerticalStack::Arrange() {
    float top = 0.0f;
    for (Engine::Transform* child : GetTransform().Children()) {
        if (!child->GetSceneObject().ActiveSelf() || !child->IsRectTransform()) continue;
        auto* rt = static_cast<Engine::RectTransform*>(child);
        // Read and written back unchanged, so repeated runs don't make the height drift.
        const float height = rt->SizeDelta().y;
        rt->Place({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, {0.0f, height});
        top += height + Spacing;
    }
}

void LockedLook::Apply() {
    const Engine::Selectable* control = Control.Get();
    if (!control) return;
    const bool locked = !control->Interactable();
    // An unlocked control matches the initial shownLocked, so only applied lets the first run
    // through.
    if (locked == shownLocked && applied) return;
    if (Engine::SceneObject* marks = UnlockedMarks.Get()) marks->SetActive(!locked);
    if (Engine::SceneObject* lock = Lock.Get()) lock->SetActive(locked);
    for (const auto& g : Dimmed)
        if (Engine::Graphic* graphic = g.Get())
            graphic->SetTint(locked ? Engine::Color{1.0f, 1.0f, 1.0f, 0.35f}
                                    : Engine::Color::White());
    shownLocked = locked;
    applied = true;
}

void DialogLayout::Apply() {
    Engine::RectTransform* card = Card.Get();
    Engine::RectTransform* message = Message.Get();
    if (!card || !message) return;
    const Engine::SceneObject* header = Header.Get();
    const float top = header && header->ActiveSelf() ? HeaderHeight : 0.0f;
    const Engine::Vector2 size{Width, BodyHeight + top};
    if (card->SizeDelta() != size) card->SetSizeDelta(size);
    // The message fills what the header and the buttons leave, with margins.
    const float below = AnswersTop + Margin, above = top + Margin;
    // Negative because it counts on anchors that stretch over the card. By default the header
    // gives 520 - (201 + 180) = 139 units of height, and no header 380 - (201 + 40) = 139 too.
    const Engine::Vector2 messageSize{-140.0f, -(above + below)};
    const Engine::Vector2 messageAt{0.0f, 0.5f * (below - above)};
    if (message->SizeDelta() != messageSize) message->SetSizeDelta(messageSize);
    if (message->AnchoredPosition() != messageAt) message->SetAnchoredPosition(messageAt);
}

void ModalScope::OnEnable() {
    Engine::CanvasGroup* group = Covered.Get();
    // Covering twice would save the false written below as the state to restore.
    if (!group || covering) return;
    wasInteractable = group->Interactable;
    group->Interactable = false;
    covering = true;
}

void ModalScope::OnDisable() {
    Engine::CanvasGroup* group = Covered.Get();
    // Restores the saved value, not true, so a group that was already unresponsive stays so.
    // Scopes sharing a group must close in reverse order.
    if (group && covering) group->Interactable = wasInteractable;
    covering = false;
}

}  // namespace Content::UI
