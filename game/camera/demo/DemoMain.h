// The camera demo's control window: one button per camera mode the rig has, each with its input
// preset, the camera effects to play, and the enemies to bring in.
#pragma once

#include "engine/core/Component.h"
#include "game/camera/modes/Modes.h"

namespace Game::Character::Demo {

class DemoMain : public Engine::Component {
public:
    // Switches the rig to the mode of that kind and the hub to its preset; false when the rig has
    // no such mode.
    static bool SwitchMode(Modes::Type type);

    void OnGUI() override;
};

}  // namespace Game::Character::Demo
