// A developer's check of the HUD: a gems message every second in the message log, and turning
// interface objects to see them redrawn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class TestUI : public Engine::Component {
public:
    // [Units: degrees per frame]
    static constexpr float UIObjectTurn = 15.0f;
    static constexpr float CanvasObjectTurn = 10.0f;
    // [Units: seconds] between two messages.
    static constexpr float MessagePeriod = 1.0f;

    Engine::Ref<Engine::Transform> UIObject;
    Engine::Ref<Engine::Transform> UIObjectOnCanvas;
    bool work = false;
    bool rotate = false;
    bool rotateCanvas = false;

    void Work() { work = !work; }
    void Rotate() { rotate = !rotate; }
    void RotateCanvas() { rotateCanvas = !rotateCanvas; }

    void Update() override;

private:
    float timer = 0.0f;
};
