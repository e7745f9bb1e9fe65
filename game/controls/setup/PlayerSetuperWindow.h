// The developers' window of the player set-up: the current body's powers and the vehicle
// panels that offer its transformation, to edit, and the button that runs the set-up tool on
// the body with them. A key shows and hides it.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace Game::Tools {

class PlayerSetuperWindow : public Engine::Component {
public:
    Engine::KeyCode ToggleKey = Engine::KeyCode::F7;
    bool Shown = false;

    // Sets the current body up against the default body's HUD; false, with a warning, when the
    // scene has no player manager or the body no set-up helper.
    static bool SetUpCurrentBody();

    void Update() override;
    void OnGUI() override;
};

}  // namespace Game::Tools
