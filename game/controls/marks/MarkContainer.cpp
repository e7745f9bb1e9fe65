/*
 * Applies a mark's look to its icon and ties the icon's life to the mark, which can outlive it.
 */
#include "game/controls/marks/MarkContainer.h"

#include "engine/core/Template.h"

MarkContainer::MarkContainer(UIMarkViewBase* view, Engine::Transform* target,
                             const MarkDetails& details)
    : mark(view), target(target) {
    SetupMark(details);
}

void MarkContainer::SetupMark(const MarkDetails& details) {
    if (UIMarkViewBase* view = mark.Get()) {
        view->SetIconSprite(details.icon);
        view->SetIconColor(details.color);
        view->GetTransform().SetLocalScale(details.scale);
    }
    MinDistanceView = details.hideDistance;
    offset = {details.offset.x, details.offset.y, 0.0f};
}

void MarkContainer::Release() {
    // Both references are cleared, so anyone still holding the container finds neither target nor
    // icon.
    target = nullptr;
    if (UIMarkViewBase* view = mark.Get()) Engine::Destroy(&view->GetSceneObject());
    mark = nullptr;
}
