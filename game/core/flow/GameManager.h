// Game-scene settings that other parts read, and the game-wide debug output switch.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/controls/panels/ControlsType.h"

namespace Game::Managers {

class GameManager : public Engine::Component {
public:
    // Enables the debug log lines of the game.
    static bool ShowDebugs;
    // The game runs with transformer robots.
    bool IsTransformersGame = false;
    // The control panels of the transformer's forms.
    std::vector<ControlsType> TransformationTypes;

    // The registered instance; when none is registered, the first one found in the loaded
    // scenes is taken and kept. Null when there is none.
    static GameManager* Instance();

    void Awake() override;

private:
    static Engine::Ref<GameManager> instance;
};

}  // namespace Game::Managers
