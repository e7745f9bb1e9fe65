// Turns the fire button into a look stick: holding it aims and fires while the same finger turns
// the camera, the look pad resting meanwhile.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/ButtonHandler.h"
#include "engine/ui/PointerEvents.h"
#include "game/controls/touch/JoyPad.h"
#include "game/controls/touch/TouchAxes.h"
#include "game/controls/touch/TouchPad.h"

class LookControlsSwitcher : public Engine::Component,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler {
public:
    // Found when not set: the look pad as the first one under the parent, the stick (in the Look
    // style) and the button handler on the switcher's own object.
    Engine::Ref<::TouchPad> TouchPad;
    Engine::Ref<::JoyPad> JoyPad;
    Engine::Ref<Engine::ButtonHandler> ButtonHandler;
    // Held while the finger is down.
    std::vector<std::string> InputButtons{"Aim", "Fire"};

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    void LetGo(Engine::PointerEventData* data);
    void Press(bool down);

    HeldPointer pointer;
};
