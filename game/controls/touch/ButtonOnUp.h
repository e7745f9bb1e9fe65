// Runs its actions when the finger that pressed the element lifts, and when the element goes away
// under a finger that still holds it, so that what the press started never stays on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

class ButtonOnUp : public Engine::Component,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler {
public:
    Engine::Event<> OnUpEvents;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnDisable() override;

private:
    bool pressed = false;
};
