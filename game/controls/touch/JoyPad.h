// The floating stick and touch pad: the stick shows up where the finger lands and its base trails
// the finger; it gives the stick's offset, the finger's movement or both, by style.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/touch/TouchAxes.h"

class JoyPad : public Engine::Component,
               public Engine::IPointerDownHandler,
               public Engine::IPointerUpHandler {
public:
    // [Limits: 0 < value] [Units: canvas units] How far the thumb goes from the base; the base
    // trails the finger at this distance.
    int MovementRange = 100;
    // Siblings under one parent; the thumb follows the finger.
    Engine::Ref<Engine::RectTransform> Thumb;
    Engine::Ref<Engine::RectTransform> Base;
    AxisOption AxesToUse = AxisOption::Both;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";

    ControlStyle PadControlStyle = ControlStyle::Swipe;
    // The stick's offset counts while the pad gives nothing (the finger rests).
    bool UseJoy = true;
    // The finger's movement counts, by PadControlStyle.
    bool UsePad = true;
    // [Limits: 0 <= value] Factor on the stick's value.
    float JoySensitivity = 1.0f;
    // [Limits: 0 <= value < 1] The dead zone, as a fraction of MovementRange on each axis.
    float JoySensitivityLimit = 0.0f;
    // Factor on what is written to the axes.
    float Multipler = 1.0f;

    // Pointer down and up, as the canvas gives them or a partner passes them on; without data a
    // down resets and an up lets go of whatever finger held the pad.
    void PointerDown(Engine::PointerEventData* data);
    void PointerUp(Engine::PointerEventData* data);
    void OnPointerDown(Engine::PointerEventData& data) override { PointerDown(&data); }
    void OnPointerUp(Engine::PointerEventData& data) override { PointerUp(&data); }

    // Thumb and base back to their places, no finger, both axes 0.
    void ResetJoyPad();
    // Thumb and base back to their places; the axes keep their values.
    void ResetJoypadPosition();
    // What Start does; a partner that switches the pad on and off runs it itself.
    void StartStep();
    // The stick's value of an offset from the base: each axis in -1..1 past the dead zone.
    Engine::Vector2 GetJoyValue(const Engine::Vector2& offset) const;
    // 0 inside the dead zone of limit * maxVal, then linear up to +-maxVal at full deflection.
    static float ClampTwoSided(float subject, float maxVal, float minLimit);

    bool IsDragging() const { return dragging; }
    Engine::Vector2 PointerDelta() const { return pointerDelta; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    void MoveBaseAfter(Engine::RectTransform& thumb, Engine::RectTransform& base) const;

    WidgetAxes axes;
    Engine::Vector2 onDownPosition{0.0f};
    Engine::Vector2 pointerDelta{0.0f};
    Engine::Vector2 previousTouchPos{0.0f};
    Engine::Vector2 thumbStart{0.0f};
    Engine::Vector2 baseStart{0.0f};
    bool dragging = false;
    HeldPointer pointer;
    float maxScreenSide = 0.0f;
};
