/*
 * Swaps the look pad for the look stick while a finger holds the button, and presses the buttons
 * in InputButtons for the same span. OnPointerDown takes the finger, turns the pad off, hands the
 * touch to the stick and presses; LetGo reverses this when that finger lifts or the component is
 * disabled. Focus changes take a similar path of their own. References may be empty, so each is
 * tested before use.
 */
#include "game/controls/touch/LookControlsSwitcher.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

void LookControlsSwitcher::Awake() {
    if (!TouchPad) {
        Engine::Transform* parent = GetTransform().Parent();
        TouchPad =
            parent ? parent->GetSceneObject().GetComponentInChildren<::TouchPad>(true) : nullptr;
    }
    if (!JoyPad) JoyPad = GetComponent<::JoyPad>();
    if (!ButtonHandler) ButtonHandler = GetComponent<Engine::ButtonHandler>();
    const char* missing = !TouchPad        ? "Can't find `TouchPad`"
                          : !JoyPad        ? "Can't find `JoyPad`"
                          : !ButtonHandler ? "Can't find `ButtonHandler`"
                                           : nullptr;
    if (missing) {
        Engine::Debug::LogError(missing);
        SetEnabled(false);
    }
}

void LookControlsSwitcher::Start() {
    if (::JoyPad* joy = JoyPad.Get()) joy->StartStep();
}

void LookControlsSwitcher::OnEnable() {
    if (::JoyPad* joy = JoyPad.Get()) joy->ResetJoypadPosition();
}

void LookControlsSwitcher::OnDisable() {
    LetGo(nullptr);
}

// The bool is ignored, so either value drops the hold; ResetJoyPad takes the place of LetGo's
// PointerUp here.
void LookControlsSwitcher::OnApplicationFocus(bool) {
    if (::JoyPad* joy = JoyPad.Get()) {
        joy->SetEnabled(false);
        joy->ResetJoyPad();
    }
    if (::TouchPad* pad = TouchPad.Get()) pad->SetEnabled(true);
    pointer.Clear();
    Press(false);
}

void LookControlsSwitcher::OnPointerDown(Engine::PointerEventData& data) {
    if (!pointer.Take(data)) return;
    // The pad goes off before the stick comes on, and LetGo keeps the mirrored order.
    if (::TouchPad* pad = TouchPad.Get()) pad->SetEnabled(false);
    if (::JoyPad* joy = JoyPad.Get()) {
        joy->SetEnabled(true);
        joy->PointerDown(&data);
    }
    Press(true);
}

void LookControlsSwitcher::OnPointerUp(Engine::PointerEventData& data) {
    if (pointer.Is(data)) LetGo(&data);
}

void LookControlsSwitcher::LetGo(Engine::PointerEventData* data) {
    if (::JoyPad* joy = JoyPad.Get()) {
        joy->SetEnabled(false);
        joy->PointerUp(data);
    }
    if (::TouchPad* pad = TouchPad.Get()) pad->SetEnabled(true);
    pointer.Clear();
    Press(false);
}

void LookControlsSwitcher::Press(bool down) {
    Engine::ButtonHandler* handler = ButtonHandler.Get();
    if (!handler) return;
    for (const std::string& name : InputButtons) {
        // One handler serves the whole list, so Name has to be set before each state call.
        handler->Name = name;
        down ? handler->SetDownState() : handler->SetUpState();
    }
}
