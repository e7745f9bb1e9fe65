// The camera demo's key help, shown and hidden by a key, with the switch of the camera
// configuration's live editor.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace Game::Character::Demo {

class HelpScreen : public Engine::Component {
public:
    Engine::KeyCode ToggleKey = Engine::KeyCode::F1;
    std::string Text;
    bool Shown = true;

    void Update() override;
    void OnGUI() override;
};

}  // namespace Game::Character::Demo
