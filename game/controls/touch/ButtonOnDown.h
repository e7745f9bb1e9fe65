// Runs its actions when a finger presses the element (a button's own click comes only on release).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

class ButtonOnDown : public Engine::Component, public Engine::IPointerDownHandler {
public:
    Engine::Event<> OnDownEvents;

    void OnPointerDown(Engine::PointerEventData& data) override;
};
