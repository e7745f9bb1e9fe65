// Clicks its on-screen button when the named virtual button goes down elsewhere (a key), so the
// keyboard can work a button of the screen.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Button;
}

class InputButton : public Engine::Component {
public:
    std::string InputButtonName;

    void Update() override;

private:
    Engine::Ref<Engine::Button> button;
    bool looked = false;
};
