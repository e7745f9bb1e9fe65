// The look pad: a touch area whose finger movement turns into axis values, in the Look style a
// drag over the whole longer screen side in one frame giving 1.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/controls/touch/TouchAxes.h"

class TouchPad : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler {
public:
    AxisOption AxesToUse = AxisOption::Both;
    // Factor on what is written to the axes.
    float Sensitivity = 1.0f;
    ControlStyle ControlType = ControlStyle::Look;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    bool IsDragging() const { return dragging; }
    Engine::Vector2 PointerDelta() const { return pointerDelta; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Release();

    WidgetAxes axes;
    bool dragging = false;
    HeldPointer pointer;
    Engine::Vector2 onDownPosition{0.0f};
    Engine::Vector2 previousTouchPos{0.0f};
    Engine::Vector2 pointerDelta{0.0f};
    float maxScreenSide = 0.0f;
    // The finger's last known position, for a frame in which its data is gone.
    Engine::Vector2 lastInput{0.0f};
};
