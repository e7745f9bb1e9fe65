#include "game/controls/hud/UIGame.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/controls/hud/UniversalYesNoPanel.h"
#include "game/core/flow/Constants.h"
#include "game/core/flow/GameplayUtils.h"
#include "game/economy/AdsManager.h"

Engine::Ref<UIGame> UIGame::instance;
bool UIGame::_isCompleted = false;

void UIGame::Awake() {
    // A game scene always starts running.
    GameplayUtils::ResumeGame();
    _isCompleted = false;
    instance = this;  // the newest one is the registered one
}

void UIGame::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void UIGame::Update() {
    if (Engine::Input::GetKeyDown(ScreenshotKey))
        GameplayUtils::PerformScreenshot(HDScreenshots ? 2 : 1);
}

void UIGame::Pause() {
    AdsManager::ShowFullscreenAd();
    if (!OnPausePanelOpen.Empty()) OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame();
}

void UIGame::Resume() {
    GameplayUtils::ResumeGame();
}

void UIGame::ExitInMenu() {
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (!dialog) {
        // Nothing to ask with: the player has already chosen to leave.
        LeaveForMenu();
        return;
    }
    dialog->DisplayOffer("Exit game", "Are you sure?",
                         UniversalYesNoPanel::Action::Of(this, &UIGame::LeaveForMenu), {}, false);
}

void UIGame::LeaveForMenu() {
    // Asked again while the wait runs (frames go on meanwhile): one way out is enough.
    if (leaving) return;
    leaving = true;
    if (!OnExitInMenu.Empty()) {
        AdsManager::ShowFullscreenAd();
        OnExitInMenu.Invoke();
    }
    // The wait runs in real time in a routine, so frames go on while the game stays paused.
    StartRoutine(LoadMenuAfterWait());
}

Engine::Routine UIGame::LoadMenuAfterWait() {
    co_await Engine::WaitForSecondsRealtime(ExitWait);
    // Leaving a paused game must not carry its muted sounds and stopped time into the menu.
    GameplayUtils::ResumeGame();
    Engine::SceneManager::LoadScene(Constants::SceneName(Constants::Scenes::Menu));
}
