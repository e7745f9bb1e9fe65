// The main menu's actions: a new game after confirmation (the progress is reset) and quitting
// after confirmation.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class Animator;
}
class MenuPanelManager;
class LoadSceneController;

namespace Game::UI {

class UIMenu : public Engine::Component {
public:
    static constexpr std::string_view NewGameTitle = "New Game";
    static constexpr std::string_view NewGameText = "Start a new game? All progress will be lost.";
    static constexpr std::string_view QuitText = "Are you sure you want to quit?";

    Engine::Ref<MenuPanelManager> PanelManager;
    Engine::Ref<LoadSceneController> SceneController;
    Engine::Ref<Engine::Animator> LoadingPanel;
    Engine::Ref<Engine::SceneObject> Background1;
    Engine::Ref<Engine::SceneObject> Background2;

    void StartNewGame();
    void CloseApplication();

private:
    void BeginNewGame();
};

}  // namespace Game::UI
