// A push button: fires OnClick when a press is released over it, or when it is submitted with
// the focus on it.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
};

}  // namespace Engine
