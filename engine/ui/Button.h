// A push button: fires OnClick when a press is released over it.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine
