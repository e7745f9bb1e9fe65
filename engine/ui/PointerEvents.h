// Pointer events of the canvas: the data of one pointer (a touch, or the mouse acting as one)
// and the handler interfaces a component implements to receive them.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class SceneObject;

enum class PointerButton { Left, Right, Middle };

// Kept per pointer while it is down and handed to every handler; positions are screen pixels
// with the origin at the bottom left.
class PointerEventData {
public:
    // The finger id of the touch.
    int PointerId = 0;
    PointerButton Button = PointerButton::Left;
    Vector2 Position{0.0f};
    // Movement since the last frame.
    Vector2 Delta{0.0f};
    Vector2 PressPosition{0.0f};
    float ClickTime = 0.0f;
    int ClickCount = 0;
    // Set while a drag that began is going on.
    bool Dragging = false;
    // Cleared when the press turned into a drag of another object: no click then.
    bool EligibleForClick = false;
    // A drag starts only after the pointer moved this far from the press (see EventSystem);
    // handlers of the potential drag may switch that off.
    bool UseDragThreshold = true;

    // The element under the pointer this frame (the topmost raycast target).
    Ref<SceneObject> PointerCurrentRaycast;
    // The object that received the pointer enter; the objects entered, from it upwards.
    Ref<SceneObject> PointerEnter;
    std::vector<Ref<SceneObject>> Hovered;
    // The object that took the press (a down or click handler), the element pressed, and the
    // object that takes the drag.
    Ref<SceneObject> PointerPress;
    Ref<SceneObject> RawPointerPress;
    Ref<SceneObject> PointerDrag;

    bool IsPointerMoving() const { return Delta.x != 0.0f || Delta.y != 0.0f; }

    // Marks the event as handled, for handlers that share it.
    void Use() { used = true; }
    bool Used() const { return used; }
    void Reset() { used = false; }

private:
    bool used = false;
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
