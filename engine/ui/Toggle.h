// A toggle switch: a click or a submit flips IsOn; the check mark shows while it is on, in the
// state's colour as the target graphic.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> Checkmark;
    Event<bool> OnValueChanged;

    bool IsOn() const { return isOn; }
    // Fires OnValueChanged when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void ApplyState() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
    void OnEnable() override;

private:
    void ShowCheckmark();
    bool isOn = true;
};

}  // namespace Engine
