// Base of the controls a pointer works: interactable or not, with a colour per state laid over
// its target graphic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

struct ColorBlock {
    Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color HighlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color PressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color DisabledColor{0.784f, 0.784f, 0.784f, 0.502f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    // The own switch; the control also needs every canvas group above it to be interactable.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractable() const;

    // The graphic that shows the state (the control's own graphic when not set).
    Ref<Graphic> TargetGraphic;
    ColorBlock Colors;
    SelectionState CurrentSelectionState() const;
    // Puts the state's colour on the target graphic; the user interface does it every frame.
    void ApplyState();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    bool IsPressed() const { return pointerDown && pointerInside; }

private:
    bool interactable = true;
    bool pointerDown = false;
    bool pointerInside = false;
};

}  // namespace Engine
