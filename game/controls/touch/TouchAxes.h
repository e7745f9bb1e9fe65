// What the on-screen sticks and pads share: which of their two axes they drive, how a pad turns
// finger movement into a value, and the named axes they own while they are enabled.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {
class PointerEventData;
class RectTransform;
}  // namespace Engine

enum class AxisOption : int {
    Both = 0,
    OnlyHorizontal = 1,
    OnlyVertical = 2,
};

enum class ControlStyle : int {
    // The unit vector from where the finger went down (which stays where it was first put).
    Absolute = 0,
    // The same, from where this touch went down.
    Relative = 1,
    // The unit vector of the finger's movement since the last frame.
    Swipe = 2,
    // The finger's movement since the last frame over the longer screen side.
    Look = 3,
};

// The pair of named virtual axes a widget owns while it is enabled. An axis reads the keyboard or
// gamepad binding of its name while the widget leaves it at 0, so keys and sticks keep working
// beside the on-screen controls.
class WidgetAxes {
public:
    void Create(AxisOption axes, std::string_view horizontal, std::string_view vertical);
    void Remove();
    // Writes the used axes only.
    void Set(const Engine::Vector2& value) const;
    bool UseX() const { return useX; }
    bool UseY() const { return useY; }

private:
    std::string horizontalName, verticalName;
    bool useX = false, useY = false;
};

// The pad value of a finger at `p` for a style; the start and last positions of the touch move on
// as the style says (the caller stores `p` as the last position afterwards).
Engine::Vector2 PadDelta(ControlStyle style, const Engine::Vector2& p,
                         Engine::Vector2& onDownPosition, const Engine::Vector2& previousTouchPos,
                         float maxScreenSide);
// The larger of the screen's width and height, in pixels.
float MaxScreenSide();

// The finger a widget follows: the first one that pressed it, until it lifts. Others that land on
// the widget meanwhile are ignored.
class HeldPointer {
public:
    bool Take(const Engine::PointerEventData& data);
    bool Is(const Engine::PointerEventData& data) const;
    bool Held() const { return id >= 0; }
    void Clear() { id = -1; }
    // The pointer's data while it is down, else null.
    Engine::PointerEventData* Data() const;

private:
    int id = -1;
};

// A screen point in the local space of an element's parent (the space of its local position).
Engine::Vector2 ToParentSpace(const Engine::RectTransform& element, const Engine::Vector2& point);
// World units per local unit of an element's parent.
float ParentScale(const Engine::RectTransform& element);
