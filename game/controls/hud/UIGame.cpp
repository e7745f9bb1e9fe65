#include "game/controls/hud/UIGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/controls/hud/UniversalYesNoPanel.h"
#include "game/controls/hud/WinnerStarsController.h"
#include "game/core/flow/Constants.h"
#include "game/core/flow/GameplayUtils.h"
#include "game/core/flow/MApplication.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/profile/LevelsProfile.h"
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
    if (Engine::Input::GetKeyDown(PauseKey)) Engine::Debug::Break();
}

void UIGame::Pause() {
    AdsManager::ShowFullscreenAd();
    if (!OnPausePanelOpen.Empty()) OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame();
}

void UIGame::Resume() {
    GameplayUtils::ResumeGame();
}

void UIGame::Complete(bool won, int starsCount) {
    if (_isCompleted) return;
    _isCompleted = true;
    GameplayUtils::PauseGame();
    if (!won) {
        OpenEndPanel(LoosePanel.Get());
        return;
    }
    Engine::Animator* panel = WinPanel.Get();
    OpenEndPanel(panel);
    if (panel)
        if (auto* stars = panel->GetComponentInChildren<WinnerStarsController>(true))
            stars->SetStarts(starsCount);
    StoreStars(starsCount);
}

void UIGame::OpenEndPanel(Engine::Animator* panel) {
    if (!panel) return;
    if (MenuPanelManager* manager = PanelManager.Get()) manager->OpenPanel(panel);
    if (auto* sound = panel->GetComponent<Engine::AudioSource>()) sound->Play();
}

// Replaying a level never takes stars away, and opening the next level never overwrites the
// stars it already has.
void UIGame::StoreStars(int starsCount) {
    const int level = MApplication::CurrentLevel();
    LevelInfo current = LevelsProfile::GetLevelInfo(level);
    if (current.StarsCount() < starsCount) {
        current.SetStarsCount(starsCount);
        LevelsProfile::SetLevelInfo(level, current);
    }
    if (!LevelsProfile::GetLevelInfo(level + 1).IsAvailable())
        LevelsProfile::SetLevelInfo(level + 1, LevelInfo(0, true));
}

void UIGame::SetProgress(float value) {
    if (Engine::Slider* bar = ProgeressBar.Get()) bar->SetValue(value);
}

void UIGame::SetHP(float value) {
    if (Engine::Slider* bar = HpBar.Get()) bar->SetValue(value);
}

void UIGame::SetTime(double seconds) {
    Engine::Text* text = Timer.Get();
    if (!text) return;
    const long long tenths = static_cast<long long>(std::floor(std::max(0.0, seconds) * 10.0));
    char line[16];
    std::snprintf(line, sizeof line, "%02d:%02d.%d", static_cast<int>(tenths / 600 % 60),
                  static_cast<int>(tenths / 10 % 60), static_cast<int>(tenths % 10));
    text->SetText(line);
}

void UIGame::SetScore(int score) {
    if (Engine::Text* text = Score.Get()) text->SetText(std::to_string(score));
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
