/*
 * Puts a yes/no question before starting over and before quitting; without a panel to ask it,
 * neither happens. A confirmed new game clears the saves, shows the loading panel, starts the
 * scene loader and swaps the backgrounds.
 */
#include "game/core/menu/UIMenu.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "game/controls/hud/UniversalYesNoPanel.h"
#include "game/core/flow/LoadSceneController.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/economy/AdsManager.h"

namespace Game::UI {

void UIMenu::StartNewGame() {
    // Requested ahead of the question, so it does not depend on the player's answer.
    AdsManager::ShowFullscreenAd();
    if (UniversalYesNoPanel* panel = UniversalYesNoPanel::Instance())
        panel->DisplayOffer(std::string(NewGameTitle), std::string(NewGameText),
                            Engine::Callback<>(this, [this] { BeginNewGame(); }), {}, false);
}

void UIMenu::BeginNewGame() {
    if (MenuPanelManager* panels = PanelManager.Get()) {
        // The saves are cleared before the loader is started below, so that loading begins after
        // the reset.
        panels->ResetSaves();
        panels->OpenPanel(LoadingPanel.Get());
    }
    if (LoadSceneController* loader = SceneController.Get()) loader->Load();
    if (Engine::SceneObject* b = Background1.Get()) b->SetActive(false);
    if (Engine::SceneObject* b = Background2.Get()) b->SetActive(true);
}

void UIMenu::CloseApplication() {
    if (UniversalYesNoPanel* panel = UniversalYesNoPanel::Instance())
        panel->DisplayOffer(std::string(QuitText),
                            Engine::Callback<>(this, [] { Engine::Application::Quit(); }));
}

}  // namespace Game::UI
