// Base of the controls a pointer, the keyboard or a gamepad works: interactable or not, with a
// colour per state laid over its target graphic, and the focus of the keyboard and gamepad
// navigation (see FocusScope).
#pragma once

#include <vector>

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

enum class MoveDirection { Left, Right, Up, Down };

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
    // Further faces that show the same state, such as the two faces of a choice that take
    // turns over one place.
    std::vector<Ref<Graphic>> MoreTargetGraphics;
    ColorBlock Colors;
    // Normal, highlighted under a pointer or while it shows the focus, pressed by a pointer or
    // just submitted, or disabled.
    SelectionState CurrentSelectionState() const;
    // Puts the state's colour on the target graphics; the user interface does it every frame.
    virtual void ApplyState();

    // Whether the keyboard and gamepad navigation is on this control.
    bool IsFocused() const;
    // Moves the focus here, when the control can take it now.
    void Select();

    // Enter, Space or the gamepad's A while the control has the focus.
    virtual void OnSubmit() {}
    // A move of the focus from this control; true when the control took it itself (a slider
    // along its own axis).
    virtual bool OnMove(MoveDirection) { return false; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    bool IsPressed() const;
    const Color& StateColor() const;

private:
    friend class UISystem;
    bool interactable = true;
    bool pointerDown = false;
    // The pointers over the control: a finger and the mouse may both be there.
    int pointersInside = 0;
    // Unscaled time until which a submit shows as pressed.
    float submittedUntil = -1.0f;
};

}  // namespace Engine
