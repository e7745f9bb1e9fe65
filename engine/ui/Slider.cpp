/*
 * Holds a number within bounds and mirrors it in the anchors of the fill and the handle. Pointer
 * presses, drags, key moves and the setters all end in Set, the one place that limits the value,
 * refreshes the visuals and fires OnValueChanged. Pointer input passes through a share of the
 * track from 0 to 1 first, while key moves add or take a step.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::Set(float v, bool notify) {
    // With the maximum below the minimum, the upper limit becomes the minimum, so the clamp still
    // gets an ordered range and the value lands on the minimum.
    v = Mathf::Clamp(v, minValue, std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding, so pushing on at the end of the track fires nothing.
    // The visuals are refreshed all the same, since a bound may have moved: value 5 in 0 to 10
    // sits at 0.5, and at 0.25 once the maximum is 20.
    if (v == value) {
        UpdateVisuals();
        return;
    }
    // Stored before the event, so a listener that reads Value gets the new one.
    value = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    minValue = v;
    Set(value, true);
}
void Slider::SetMaxValue(float v) {
    maxValue = v;
    Set(value, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(value, true);
}

float Slider::NormalizedValue() const {
    // An empty or reversed range counts as the start, which also avoids dividing by zero.
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(v)));
}

void Slider::UpdateVisuals() {
    const bool vertical =
        Direction == SliderDirection::BottomToTop || Direction == SliderDirection::TopToBottom;
    const bool reversed =
        Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float n = NormalizedValue();
    // Only the anchors along the slider's axis change. At 0.25 a reversed slider fills from 0.75
    // to 1 and has its handle at 0.75.
    if (RectTransform* fill = FillRect.Get()) {
        Vector2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        lo[axis] = reversed ? 1.0f - n : 0.0f;
        hi[axis] = reversed ? 1.0f : n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = HandleRect.Get()) {
        Vector2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
    // The track is the handle's or the fill's parent, or the slider itself.
    const RectTransform* track = &RequireRectTransform(*this);
    for (RectTransform* part : {HandleRect.Get(), FillRect.Get()}) {
        if (part && part->Parent() && part->Parent()->IsRectTransform()) {
            track = static_cast<const RectTransform*>(part->Parent());
            break;
        }
    }
    const bool vertical =
        Direction == SliderDirection::BottomToTop || Direction == SliderDirection::TopToBottom;
    const bool reversed =
        Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    const Rect r = track->GetRect();
    const Vector2 local = track->ScreenPointToLocal(screenPoint);
    const float length = vertical ? r.height : r.width;
    if (length <= 0.0f) return;
    // Measured from the rectangle's own edge: with r.x at -100 and a width of 200, a local x of 50
    // gives 150 / 200 = 0.75, which a right-to-left slider turns into 0.25.
    float n = Mathf::Clamp01(vertical ? (local.y - r.y) / length : (local.x - r.x) / length);
    SetNormalizedValue(reversed ? 1.0f - n : n);
}

float Slider::StepSize() const {
    return wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
}

bool Slider::OnMove(MoveDirection d) {
    const bool vertical =
        Direction == SliderDirection::BottomToTop || Direction == SliderDirection::TopToBottom;
    const bool reversed =
        Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    const bool along = vertical ? d == MoveDirection::Up || d == MoveDirection::Down
                                : d == MoveDirection::Left || d == MoveDirection::Right;
    if (!along) return false;
    // A move along the axis counts as taken even when the slider can't change now.
    if (!IsActiveAndEnabled() || !IsInteractable()) return true;
    // Reversal swaps the keys: on a right-to-left slider Left raises the value.
    const bool towardsMax = (d == MoveDirection::Right || d == MoveDirection::Up) != reversed;
    SetValue(value + (towardsMax ? StepSize() : -StepSize()));
    return true;
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.Button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable())
        SetFromPointer(e.Position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.Button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable())
        SetFromPointer(e.Position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // Each press switches the threshold on again before this call, so it is cleared every time;
    // the handle then follows from the first movement.
    e.UseDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace Engine
