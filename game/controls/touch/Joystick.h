// The curve stick: a thumb held within a circle round its base, each axis's share of the range put
// through a response curve. Floating by default: the stick jumps to where the finger lands.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/touch/TouchAxes.h"

// A curve of straight pieces between keys (x, y), held flat past the first and last key.
struct ResponseCurve {
    std::vector<std::pair<float, float>> Keys{{0.0f, 0.0f}, {1.0f, 1.0f}};
    float Evaluate(float x) const;
};

class Joystick : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IInitializePotentialDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IPointerUpHandler {
public:
    // Writes the raw input and the input and output vectors to the debug log while the game's
    // debug switch is on too.
    bool DebugLog = false;
    // [Limits: 0 < value] [Units: canvas units] The thumb's circle round the base.
    int MovementRange = 100;
    // Siblings under one parent.
    Engine::Ref<Engine::RectTransform> Thumb;
    Engine::Ref<Engine::RectTransform> Base;
    // The stick stays where it was placed instead of jumping to the finger.
    bool StaticPosition = false;
    // The output of each axis's share of the range (0..1); the sign is the axis's own.
    ResponseCurve InputModefaer;
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    void OnPointerDown(Engine::PointerEventData& data) override;
    // The stick answers the first pixel of movement, with no drag threshold.
    void OnInitializePotentialDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    // The last output, each axis in -1..1.
    Engine::Vector2 Output() const { return output; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Follow(const Engine::Vector2& screenPoint);
    void Release();

    WidgetAxes axes;
    HeldPointer pointer;
    Engine::Vector2 thumbStart{0.0f};
    Engine::Vector2 baseStart{0.0f};
    Engine::Vector2 output{0.0f};
};
