/*
 * Owns a virtual axis while the component is enabled and feeds it on each update with the change
 * in distance between two fingers.
 */
#include "game/traffic/map/ZoomPinch.h"

#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"

void ZoomPinch::OnEnable() {
    // Mirrored: on a desktop the platform's axis of the name (the mouse wheel) zooms while no
    // pinch is going on.
    Engine::VirtualInput::CreateAxis(AxisName, true);
    axisCreated = true;
}

void ZoomPinch::OnDisable() {
    if (axisCreated) Engine::VirtualInput::RemoveAxis(AxisName);
    axisCreated = false;
    touching = false;
}

void ZoomPinch::OnPointerDown(Engine::PointerEventData&) {
    touching = true;
}

void ZoomPinch::OnPointerUp(Engine::PointerEventData&) {
    touching = false;
}

void ZoomPinch::Update() {
    // Starting from zero makes the axis fall back as soon as the pinch ends.
    deltaMagnitudeDiff = 0.0f;
    if (touching && Engine::Input::TouchCount() == 2) {
        const Engine::Touch t0 = Engine::Input::GetTouch(0);
        const Engine::Touch t1 = Engine::Input::GetTouch(1);
        // Fingers that were 200 apart and are now 180 apart give 200 - 180 = 20.
        const float previous =
            glm::length((t0.Position - t0.DeltaPosition) - (t1.Position - t1.DeltaPosition));
        const float current = glm::length(t0.Position - t1.Position);
        deltaMagnitudeDiff = previous - current;
    }
    Engine::VirtualInput::SetAxis(AxisName, deltaMagnitudeDiff);
}
