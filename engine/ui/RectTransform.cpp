/*
 * Keeps the local position of anchored rectangles in step with their parent's rectangle. A change
 * of parent marks a rectangle and those under it; a read through Refresh, or the pass of
 * RefreshMarked, then runs Layout, which measures the anchored offset against the stored parent
 * rectangle and applies it to the current one. The setters refresh first for the same reason:
 * their sums use the stored rectangle.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace Engine {

namespace {
uint64_t layoutCount = 0;

// A point of the rectangle's plane (z = 0) through a placement: the same sums in the same
// order as the matrix product, without its fourth row and its calls.
Vector3 PlanePoint(const Matrix4x4& m, float x, float y) {
    Vector3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = (m[0][i] * x + m[1][i] * y) + (m[2][i] * 0.0f + m[3][i] * 1.0f);
    return r;
}

// Only the direct parent counts: below a plain transform the result is null, and the element is
// anchored to an empty rectangle at the origin.
RectTransform* RectParent(const Transform& t) {
    Transform* p = t.Parent();
    return p && p->IsRectTransform() ? static_cast<RectTransform*>(p) : nullptr;
}
}  // namespace

uint64_t RectTransform::LayoutCount() {
    return layoutCount;
}

RectTransform::ParentRect RectTransform::CurrentParentRect() const {
    RectTransform* rp = RectParent(*this);
    if (!rp) return {};
    Rect r = rp->GetRect();
    return {{r.x, r.y}, {r.width, r.height}};
}

Vector2 RectTransform::AnchorReference(const ParentRect& parent) const {
    // The pivot picks the point between the anchors: a parent from -100 with size 200, anchors 0
    // and 1 and a pivot of 0.25 give -100 + 200 * 0.25 = -50.
    return parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::SetLocalXY(const Vector2& xy) {
    const Vector3& p = LocalPosition();
    if (p.x != xy.x || p.y != xy.y) SetLocalPosition({xy.x, xy.y, p.z});
}

void RectTransform::Layout() {
    // The parent first; laying it out may lay this one out on the way.
    if (RectTransform* rp = RectParent(*this)) rp->Refresh();
    if (!layoutMarked) return;
    // Cleared before the children are laid out: each child refreshes its parent first, and with
    // the mark still set that would come back here without end.
    layoutMarked = false;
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
    // Nothing to move, so the walk stops; marked children keep their marks until they are read or
    // the frame pass reaches them.
    if (current == layoutRect) return;
    // The offset has to be taken before the old rectangle is overwritten. With both anchors at 1,
    // a parent's right edge moving from 100 to 150 takes a local x of 80 (offset -20) to 130.
    const Vector2 anchored = AnchoredIn(layoutRect);
    layoutRect = current;
    SetLocalXY(AnchorReference(current) + anchored);
    RefreshChildren();
}

void RectTransform::RefreshChildren() {
    for (Transform* c : Children()) {
        if (!c->IsRectTransform()) continue;
        auto* child = static_cast<RectTransform*>(c);
        // Set even on a child that was up to date, since Layout returns early without it.
        child->layoutMarked = true;
        child->Layout();
    }
}

void RectTransform::RefreshMarked() {
    Refresh();
    // Kept apart from layoutMarked: a read may have brought this rectangle up to date while others
    // under it still wait.
    if (!markedBelow) return;
    markedBelow = false;
    // Rectangles under plain transforms are found through them.
    auto visit = [](auto& self, Transform& t) -> void {
        for (Transform* c : t.Children()) {
            if (c->IsRectTransform())
                static_cast<RectTransform*>(c)->RefreshMarked();
            else
                self(self, *c);
        }
    };
    visit(visit, *this);
}

void RectTransform::MarkForLayout() {
    auto markDown = [](auto& self, Transform& t) -> void {
        for (Transform* c : t.Children()) {
            // A rectangle under a plain transform has no parent rectangle to follow, so the
            // marking does not go through one.
            if (!c->IsRectTransform()) continue;
            auto* child = static_cast<RectTransform*>(c);
            if (child->layoutMarked) continue;  // marked already, and so is all under it
            child->layoutMarked = true;
            child->markedBelow = true;
            self(self, *child);
        }
    };
    layoutMarked = true;
    markedBelow = true;
    markDown(markDown, *this);
    for (Transform* t = Parent(); t; t = t->Parent()) {
        if (!t->IsRectTransform()) continue;
        auto* up = static_cast<RectTransform*>(t);
        // Stops at the first rectangle already flagged, counting on those above it being flagged
        // too; otherwise the frame pass would not get down here.
        if (up->markedBelow) break;
        up->markedBelow = true;
    }
}

void RectTransform::ParentChanged() {
    MarkForLayout();
}

template <typename F>
void RectTransform::Change(F&& change) {
    // Refreshing makes layoutRect current; the offset is then read under the old values and
    // applied under the new ones. Moving both anchors from 0 to 1 in a parent 200 wide shifts the
    // element by 200. The children follow last, as the size may have changed.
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
    // Takes off what the anchors stretch: in a parent 400 wide, anchors 0.25 and 0.75 cover 200,
    // so a wanted size of 300 stores a delta of 100.
    d[i] = size - layoutRect.size[i] * (anchorMax[i] - anchorMin[i]);
    SetSizeDelta(d);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = GetRect();
    corners[0] = {r.x, r.y, 0.0f};
    corners[1] = {r.x, r.YMax(), 0.0f};
    corners[2] = {r.XMax(), r.YMax(), 0.0f};
    corners[3] = {r.XMax(), r.y, 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // Comes before the matrix is read: through GetRect it brings a marked rectangle, and so its
    // position, up to date.
    GetLocalCorners(corners);
    const Matrix4x4& placement = LocalToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = PlanePoint(placement, corners[i].x, corners[i].y);
}

Vector2 RectTransform::ScreenPointToLocal(const Vector2& point) const {
    const Matrix4x4& placement = LocalToWorldMatrix();
    if (placement != invertedPlacement) {
        placementInverse = glm::inverse(placement);
        invertedPlacement = placement;
    }
    return Vector2(PlanePoint(placementInverse, point.x, point.y));
}

bool RectTransform::ContainsScreenPoint(const Vector2& point) const {
    const Vector2 local = ScreenPointToLocal(point);
    const Rect r = GetRect();
    // The edges count as inside, so a point on the shared edge of two neighbours hits both.
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

RectTransform& RequireRectTransform(Component& element) {
    Transform& t = element.GetTransform();
    // A rectangle already there is returned as it is, so repeated calls add nothing.
    if (t.IsRectTransform()) return static_cast<RectTransform&>(t);
    return *element.GetSceneObject().AddComponent<RectTransform>();
}

}  // namespace Engine
