/*
 * Gives touch widgets their shared arithmetic and bookkeeping. A widget creates its axes, lets a
 * HeldPointer pick one finger, passes that finger's position through PadDelta and writes the
 * result with WidgetAxes::Set. The use flags decide which axes are created, written and removed,
 * so Set after Remove writes nothing.
 */
#include "game/controls/touch/TouchAxes.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using Engine::Vector2;

void WidgetAxes::Create(AxisOption axes, std::string_view horizontal, std::string_view vertical) {
    // Old axes go first, while their names and flags are still stored; overwriting those would
    // leave the old axes registered.
    Remove();
    useX = axes == AxisOption::Both || axes == AxisOption::OnlyHorizontal;
    useY = axes == AxisOption::Both || axes == AxisOption::OnlyVertical;
    // Names kept as they were created: the axes are removed under them even if a field changes.
    horizontalName = horizontal;
    verticalName = vertical;
    if (useX) Engine::VirtualInput::CreateAxis(horizontalName, true);
    if (useY) Engine::VirtualInput::CreateAxis(verticalName, true);
}

void WidgetAxes::Remove() {
    if (useX) Engine::VirtualInput::RemoveAxis(horizontalName);
    if (useY) Engine::VirtualInput::RemoveAxis(verticalName);
    // Cleared flags make a second Remove do nothing.
    useX = useY = false;
}

void WidgetAxes::Set(const Vector2& value) const {
    if (useX) Engine::VirtualInput::SetAxis(horizontalName, value.x);
    if (useY) Engine::VirtualInput::SetAxis(verticalName, value.y);
}

namespace {
Vector2 Unit(const Vector2& v) {
    const float length = glm::length(v);
    // (3, 4) becomes (0.6, 0.8); a near-zero vector gives 0 rather than a division by zero.
    return length > 1e-5f ? v / length : Vector2(0.0f);
}
}  // namespace

Vector2 PadDelta(ControlStyle style, const Vector2& p, Vector2& onDownPosition,
                 const Vector2& previousTouchPos, float maxScreenSide) {
    switch (style) {
        case ControlStyle::Swipe:
            onDownPosition = previousTouchPos;
            return Unit(p - previousTouchPos);
        case ControlStyle::Look:
            onDownPosition = previousTouchPos;
            // A move of 96 pixels on a 1920-pixel side gives 0.05; a side of 0 gives no movement.
            return maxScreenSide > 0.0f ? (p - previousTouchPos) / maxScreenSide : Vector2(0.0f);
        case ControlStyle::Absolute:
        case ControlStyle::Relative:
            break;
    }
    return Unit(p - onDownPosition);
}

float MaxScreenSide() {
    return static_cast<float>(std::max(Engine::Screen::Width(), Engine::Screen::Height()));
}

bool HeldPointer::Take(const Engine::PointerEventData& data) {
    // A repeated press by the same finger passes; a different one is refused until Clear.
    if (Held() && !Is(data)) return false;
    id = data.PointerId;
    return true;
}

bool HeldPointer::Is(const Engine::PointerEventData& data) const {
    // Without the id test, an event numbered -1 would match the empty state.
    return id >= 0 && data.PointerId == id;
}

Engine::PointerEventData* HeldPointer::Data() const {
    return Held() ? Engine::EventSystem::GetPointerEventData(id) : nullptr;
}

Vector2 ToParentSpace(const Engine::RectTransform& element, const Vector2& point) {
    const Engine::Transform* parent = element.Parent();
    const Engine::Vector3 world{point.x, point.y, element.Position().z};
    return Vector2(parent ? parent->InverseTransformPoint(world) : world);
}

float ParentScale(const Engine::RectTransform& element) {
    const Engine::Transform* parent = element.Parent();
    const float s = parent ? parent->LossyScale().x : 1.0f;
    // Zero and mirrored scales fall back to 1, so the result can be divided by.
    return s > 0.0f ? s : 1.0f;
}
