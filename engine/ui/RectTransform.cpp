#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace Engine {

namespace {
uint64_t layoutCount = 0;
}  // namespace

uint64_t RectTransform::LayoutCount() {
    return layoutCount;
}

RectTransform::ParentRect RectTransform::CurrentParentRect() const {
    Transform* p = Parent();
    if (!p || !p->IsRectTransform()) return {};
    auto* rp = static_cast<RectTransform*>(p);
    rp->Refresh();
    Rect r = rp->GetRect();
    return {{r.x, r.y}, {r.width, r.height}};
}

Vector2 RectTransform::AnchorReference(const ParentRect& parent) const {
    return parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::SetLocalXY(const Vector2& xy) {
    const Vector3& p = LocalPosition();
    if (p.x != xy.x || p.y != xy.y) SetLocalPosition({xy.x, xy.y, p.z});
}

void RectTransform::Refresh() {
    ++layoutCount;
    Transform* p = Parent();
    const ObjectTable::Handle parentHandle = p ? p->GetHandle() : ObjectTable::Handle{};
    const ParentRect current = CurrentParentRect();
    if (!laidOut || parentHandle != layoutParent) {
        // A new parent takes the element where the re-parenting left it.
        laidOut = true;
        layoutParent = parentHandle;
        layoutRect = current;
        RefreshChildren();
        return;
    }
    if (current == layoutRect) return;
    const Vector2 anchored = AnchoredIn(layoutRect);
    layoutRect = current;
    SetLocalXY(AnchorReference(current) + anchored);
    RefreshChildren();
}

void RectTransform::RefreshChildren() {
    for (Transform* c : Children())
        if (c->IsRectTransform()) static_cast<RectTransform*>(c)->Refresh();
}

template <typename F>
void RectTransform::Change(F&& change) {
    Refresh();
    const Vector2 anchored = AnchoredIn(layoutRect);
    change();
    SetLocalXY(AnchorReference(layoutRect) + anchored);
    RefreshChildren();
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    if (value != anchorMin) Change([&] { anchorMin = value; });
}
void RectTransform::SetAnchorMax(const Vector2& value) {
    if (value != anchorMax) Change([&] { anchorMax = value; });
}
void RectTransform::SetPivot(const Vector2& value) {
    if (value != pivot) Change([&] { pivot = value; });
}
void RectTransform::SetSizeDelta(const Vector2& value) {
    if (value != sizeDelta) Change([&] { sizeDelta = value; });
}

Vector2 RectTransform::AnchoredIn(const ParentRect& parent) const {
    return Vector2(LocalPosition()) - AnchorReference(parent);
}

Vector2 RectTransform::AnchoredPosition() const {
    const_cast<RectTransform*>(this)->Refresh();
    return AnchoredIn(layoutRect);
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    Refresh();
    SetLocalXY(AnchorReference(layoutRect) + value);
}

void RectTransform::Place(const Vector2& min, const Vector2& max, const Vector2& p,
                          const Vector2& anchored, const Vector2& size) {
    Refresh();
    anchorMin = min;
    anchorMax = max;
    pivot = p;
    sizeDelta = size;
    SetLocalXY(AnchorReference(layoutRect) + anchored);
    RefreshChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Refresh();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 d = sizeDelta;
    d[i] = size - layoutRect.size[i] * (anchorMax[i] - anchorMin[i]);
    SetSizeDelta(d);
}

Vector2 RectTransform::Size() const {
    const_cast<RectTransform*>(this)->Refresh();
    return layoutRect.size * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = GetRect();
    corners[0] = {r.x, r.y, 0.0f};
    corners[1] = {r.x, r.YMax(), 0.0f};
    corners[2] = {r.XMax(), r.YMax(), 0.0f};
    corners[3] = {r.XMax(), r.y, 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

Vector2 RectTransform::ScreenPointToLocal(const Vector2& point) const {
    return Vector2(InverseTransformPoint({point.x, point.y, 0.0f}));
}

bool RectTransform::ContainsScreenPoint(const Vector2& point) const {
    const Vector2 local = ScreenPointToLocal(point);
    const Rect r = GetRect();
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

RectTransform& RequireRectTransform(Component& element) {
    Transform& t = element.GetTransform();
    if (t.IsRectTransform()) return static_cast<RectTransform&>(t);
    return *element.GetSceneObject().AddComponent<RectTransform>();
}

}  // namespace Engine
