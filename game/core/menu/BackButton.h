// Clicks the button on its object when the back key (Escape on desktops, B on a gamepad) goes
// down, while back buttons are switched on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Button;
}

class BackButton : public Engine::Component {
public:
    static bool BackButtonsActive;

    // Switches every back button on or off.
    static void ChangeBackButtonsStatus(bool active);

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Button> _button;
};
