/*
 * Turns one held finger into axis values. PointerDown claims the finger and moves the stick under
 * it, Update then reads the finger's position every frame and writes the axes, and ResetJoyPad
 * ends the hold. Release, loss or change of focus, disabling and vanished pointer data all go
 * through that reset, so the axes return to 0 in each case. Awake must have stored the resting
 * places before a reset can restore them.
 */
#include "game/controls/touch/JoyPad.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Screen.h"

using Engine::Vector2;
using Engine::Vector3;

void JoyPad::Awake() {
    if (Engine::RectTransform* t = Thumb.Get()) thumbStart = t->AnchoredPosition();
    if (Engine::RectTransform* b = Base.Get()) baseStart = b->AnchoredPosition();
}

void JoyPad::OnEnable() {
    axes.Create(AxesToUse, HorizontalAxisName, VerticalAxisName);
    maxScreenSide = MaxScreenSide();
}

void JoyPad::OnDisable() {
    // Comes before the removal so that the zeros are written while the axes still exist.
    ResetJoyPad();
    axes.Remove();
}

void JoyPad::Start() {
    StartStep();
}

void JoyPad::StartStep() {
    // Zero stands for "not set yet": a position already stored, by an earlier call or a press, is
    // kept.
    if (onDownPosition != Vector2(0.0f)) return;
    if (Engine::RectTransform* t = Thumb.Get()) {
        onDownPosition = Vector2(t->Position());
        previousTouchPos = onDownPosition;
    }
}

void JoyPad::OnApplicationFocus(bool) {
    ResetJoyPad();
}

void JoyPad::PointerDown(Engine::PointerEventData* data) {
    if (!data) {
        ResetJoyPad();
        return;
    }
    // A press that Take refuses moves nothing and leaves the current hold alone.
    if (!pointer.Take(*data)) return;
    dragging = true;
    const Vector2 p = data->Position;
    for (Engine::RectTransform* t : {Thumb.Get(), Base.Get()})
        if (t) t->SetPosition({p.x, p.y, t->Position().z});
    // Swipe distances are measured from the landing point. In the Absolute style the reference
    // point stays where StartStep put it.
    if (PadControlStyle != ControlStyle::Absolute) onDownPosition = previousTouchPos = p;
}

void JoyPad::PointerUp(Engine::PointerEventData* data) {
    // Another finger lifting does not end the hold.
    if (data && pointer.Held() && !pointer.Is(*data)) return;
    ResetJoyPad();
}

void JoyPad::ResetJoyPad() {
    ResetJoypadPosition();
    pointer.Clear();
    dragging = false;
    pointerDelta = Vector2(0.0f);
    axes.Set(Vector2(0.0f));
}

void JoyPad::ResetJoypadPosition() {
    if (Engine::RectTransform* t = Thumb.Get()) t->SetAnchoredPosition(thumbStart);
    if (Engine::RectTransform* b = Base.Get()) b->SetAnchoredPosition(baseStart);
}

float JoyPad::ClampTwoSided(float subject, float maxVal, float minLimit) {
    // Rejects a limit of 1 or more, which would make the divisor below zero or negative.
    if (minLimit >= 1.0f || maxVal <= 0.0f || minLimit < 0.0f) return 0.0f;
    const float sign = Engine::Mathf::Sign(subject);
    // With subject 60, maxVal 100 and minLimit 0.2, 60 - 20 = 40 and 40 / 0.8 = 50. A subject of
    // 100 gives 80 / 0.8 = 100, and one of 15 gives 0. The sign is taken off first and put back
    // last, so both directions behave alike.
    return sign *
           Engine::Mathf::Clamp(sign * subject - maxVal * minLimit, 0.0f,
                                (1.0f - minLimit) * maxVal) /
           (1.0f - minLimit);
}

Vector2 JoyPad::GetJoyValue(const Vector2& offset) const {
    const float range = static_cast<float>(MovementRange);
    if (range <= 0.0f) return Vector2(0.0f);
    return Vector2(ClampTwoSided(offset.x, range, JoySensitivityLimit) / range,
                   ClampTwoSided(offset.y, range, JoySensitivityLimit) / range) *
           JoySensitivity;
}

// The base trails the finger at no more than the range, and stays that far inside the screen.
void JoyPad::MoveBaseAfter(Engine::RectTransform& thumb, Engine::RectTransform& base) const {
    const Vector2 thumbLocal = ToParentSpace(base, Vector2(thumb.Position()));
    const float range = static_cast<float>(MovementRange);
    Vector2 toBase = Vector2(base.LocalPosition()) - thumbLocal;
    const float length = glm::length(toBase);
    // With a range of 100, a base 150 units from the thumb is pulled in to 100; a nearer one stays
    // put.
    if (length > range) toBase *= range / length;
    const Vector2 local = thumbLocal + toBase;
    base.SetLocalPosition({local.x, local.y, base.LocalPosition().z});
    // The range is in the canvas's units; the screen edges are pixels.
    const float edge = range * ParentScale(base);
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    Vector3 world = base.Position();
    // The inner max keeps the upper bound from falling below the lower one on a screen narrower
    // than two edges.
    world.x = Engine::Mathf::Clamp(world.x, edge, std::max(edge, w - edge));
    world.y = Engine::Mathf::Clamp(world.y, edge, std::max(edge, h - edge));
    base.SetPosition(world);
}

void JoyPad::Update() {
    if (!dragging || !(UseJoy || UsePad)) return;
    const Engine::PointerEventData* data = pointer.Data();
    if (!data) {
        // The finger's data went away without an up reaching the pad: let go, never hold on.
        ResetJoyPad();
        return;
    }
    const Vector2 p = data->Position;
    Vector2 offset{0.0f};
    Engine::RectTransform* thumb = Thumb.Get();
    Engine::RectTransform* base = Base.Get();
    if (thumb && base) {
        const Vector3 b = base->Position();
        // On an unused axis the thumb stays level with the base.
        thumb->SetPosition({axes.UseX() ? p.x : b.x, axes.UseY() ? p.y : b.y, thumb->Position().z});
        // Measured before the base trails, so a fast move may exceed the range; GetJoyValue limits
        // it.
        offset = ToParentSpace(*base, Vector2(thumb->Position())) - Vector2(base->LocalPosition());
        MoveBaseAfter(*thumb, *base);
    }
    Vector2 padDelta{0.0f};
    if (UsePad) {
        padDelta = PadDelta(PadControlStyle, p, onDownPosition, previousTouchPos, maxScreenSide);
        pointerDelta = padDelta;
        // Stored after the delta is taken, or the next delta would have no earlier position to
        // start from.
        previousTouchPos = p;
    }
    // Any pad movement this frame wins over the stick.
    if (UseJoy && padDelta == Vector2(0.0f)) pointerDelta = GetJoyValue(offset);
    axes.Set(pointerDelta * Multipler);
}
