// The steering wheel: the finger takes the wheel's rim where it lands and turns it; one and a half
// turns each way reach full lock, and let go it glides back to the centre in the fixed step.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

class Wheel : public Engine::Component,
              public Engine::IPointerDownHandler,
              public Engine::IInitializePotentialDragHandler,
              public Engine::IDragHandler,
              public Engine::IPointerUpHandler {
public:
    // Not used by the steering.
    int MovementRange = 100;
    Engine::Ref<Engine::RectTransform> WheelImage;
    // [Limits: 0 < value] [Units: degrees] The wheel's turn at full lock, each way.
    float MaxMinRotationAngle = 540.0f;
    // [Limits: 0 <= value <= 50] [Units: 1/s] The share of the remaining angle taken back per
    // second of fixed steps after release.
    float WheelMoveSmoothness = 1.0f;
    std::string horizontalAxisName = "Horizontal";

    void OnPointerDown(Engine::PointerEventData& data) override;
    // The wheel answers the first pixel of movement, with no drag threshold.
    void OnInitializePotentialDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    // [Units: degrees] Counter-clockwise on the screen is positive.
    float CurrentAngle() const { return _currWheelAngle; }
    bool IsSteering() const { return _isSteering; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Steer(const Engine::Vector2& p);
    void ShowAngle();

    std::string axisName;
    bool axisCreated = false;
    int pointerId = -1;
    // World positions of the wheel at start and while it is held.
    Engine::Vector3 _startPos{0.0f};
    Engine::Vector3 _tempWheelPos{0.0f};
    Engine::Vector3 _wheelStartPos{0.0f};
    float _wheelRadius = 0.0f;
    bool _isSteering = false;
    bool started = false;
    float _currWheelAngle = 0.0f;
    float _angleOld = 0.0f;
    float _angleNew = 0.0f;
};
