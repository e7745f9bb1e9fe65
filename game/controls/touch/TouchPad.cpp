/*
 * Follows one finger and turns its position into axis values each frame. A press only records the
 * finger and its position; Update does the writing, and Release zeroes the axes so that no turning
 * is left behind. The axes exist from OnEnable to OnDisable, which releases before removing them.
 */
#include "game/controls/touch/TouchPad.h"

using Engine::Vector2;

void TouchPad::OnEnable() {
    axes.Create(AxesToUse, HorizontalAxisName, VerticalAxisName);
    maxScreenSide = MaxScreenSide();
}

void TouchPad::OnDisable() {
    Release();
    axes.Remove();
}

void TouchPad::OnPointerDown(Engine::PointerEventData& data) {
    if (!pointer.Take(data)) return;
    dragging = true;
    lastInput = data.Position;
    if (ControlType != ControlStyle::Absolute) onDownPosition = previousTouchPos = data.Position;
}

void TouchPad::OnPointerUp(Engine::PointerEventData& data) {
    if (pointer.Held() && !pointer.Is(data)) return;
    Release();
}

void TouchPad::Release() {
    pointer.Clear();
    dragging = false;
    pointerDelta = Vector2(0.0f);
    axes.Set(Vector2(0.0f));
}

void TouchPad::Update() {
    if (!dragging) return;
    if (const Engine::PointerEventData* data = pointer.Data()) lastInput = data->Position;
    const Vector2 p = lastInput;
    pointerDelta = PadDelta(ControlType, p, onDownPosition, previousTouchPos, maxScreenSide);
    // Stored only after PadDelta has used the last frame's position; in the Look style a still
    // finger then gives 0.
    previousTouchPos = p;
    axes.Set(pointerDelta * Sensitivity);
}
