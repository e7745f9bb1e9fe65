// Turns a two-finger pinch on the map into its zoom axis: positive while the fingers close,
// which zooms out.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class ZoomPinch : public Engine::Component,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler {
public:
    std::string AxisName = "MapZoom";

    float DeltaMagnitudeDiff() const { return deltaMagnitudeDiff; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

private:
    bool touching = false;
    bool axisCreated = false;
    float deltaMagnitudeDiff = 0.0f;
};
