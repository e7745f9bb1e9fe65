// The transform of a user-interface element: a rectangle placed by anchors in its parent's
// rectangle, a pivot, a size and an anchored position. Positions of the canvas are screen
// pixels with the origin at the bottom left.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    bool IsRectTransform() const override { return true; }

    // Anchors are fractions of the parent's rectangle; equal anchors pin a point, different
    // ones stretch the element with the parent. Changing anchors, pivot or size keeps the
    // anchored position, so the rectangle moves with them.
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    // The size minus what the anchors stretch over.
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetPivot(const Vector2& value);
    void SetSizeDelta(const Vector2& value);
    // The pivot relative to the anchors' reference point.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    // Everything at once, as a layout gives it: the anchored position is taken as it stands for
    // the new anchors and pivot.
    void Place(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
               const Vector2& anchoredPosition, const Vector2& sizeDelta);
    // Sets the size along one axis, whatever the anchors stretch.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space, relative to the pivot.
    Rect GetRect() const {
        const Vector2 size = Size();
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    Vector2 Size() const {
        const_cast<RectTransform*>(this)->Refresh();
        return layoutRect.size * (anchorMax - anchorMin) + sizeDelta;
    }
    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    // Whether a screen point lies inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(const Vector2& point) const;
    // A screen point in the local space of the rectangle.
    Vector2 ScreenPointToLocal(const Vector2& point) const;

    // Brings the placement up to date with the parent's rectangle, and the children's with it.
    // Only what changed is laid out again: a rectangle is marked when it, its anchors, pivot or
    // size, or its parent changed, and the mark flows down to what lies under it; reads bring a
    // marked rectangle up to date at once, and the user interface lays out the rest every frame.
    void Refresh() {
        if (layoutMarked) Layout();
    }
    // Lays out every marked rectangle from this one down (the user interface's frame pass).
    void RefreshMarked();

    // Rectangles brought up to date since the start: the layout work done, for benchmarks.
    static uint64_t LayoutCount();

protected:
    void ParentChanged() override;

private:
    struct ParentRect {
        Vector2 min{0.0f};
        Vector2 size{0.0f};
        bool operator==(const ParentRect&) const = default;
    };
    // The parent's rectangle; nothing for a parent that is not a rectangle.
    ParentRect CurrentParentRect() const;
    Vector2 AnchorReference(const ParentRect& parent) const;
    Vector2 AnchoredIn(const ParentRect& parent) const;
    // Applies a change of anchors, pivot or size that keeps the anchored position.
    template <typename F>
    void Change(F&& change);
    void Layout();
    // The children's parent rectangle changed: each is laid out again now.
    void RefreshChildren();
    // Marks this rectangle and what lies under it, and tells the ones above to look.
    void MarkForLayout();
    void SetLocalXY(const Vector2& xy);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    // The parent and its rectangle at the last layout: a change of either is noticed later.
    ObjectTable::Handle layoutParent{};
    ParentRect layoutRect{};
    bool laidOut = false;
    // Laid out against a parent rectangle that may have changed since. Whatever lies under a
    // marked rectangle is marked too, so an unmarked one is up to date without looking up.
    bool layoutMarked = true;
    // Something under this one is marked: the frame pass goes down here.
    bool markedBelow = true;
    // The inverse of the placement, kept while the placement stays: pointers test every
    // element under them each frame. Nothing equals the first placement kept (not a number).
    mutable Matrix4x4 invertedPlacement{std::numeric_limits<float>::quiet_NaN()};
    mutable Matrix4x4 placementInverse{1.0f};
};

// The rectangle transform of an element, added in place of its plain transform when missing.
RectTransform& RequireRectTransform(Component& element);

}  // namespace Engine
