// The game scene's HUD controller: pausing and resuming through the core's pause service, the
// end of a level (the win panel with its stars, or the lose panel), the level's bars, timer and
// score, the way back to the menu after a confirmation, and the screenshot key.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyCode.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine
class MenuPanelManager;

class UIGame : public Engine::Component {
public:
    // How long the way back to the menu waits after the answer, in real seconds.
    static constexpr float ExitWait = 0.5f;
    // The stars of a plain win.
    static constexpr int WinStars = 2;

    Engine::KeyCode ScreenshotKey = Engine::KeyCode::Keypad0;
    // Breaks into a debugger in development builds; nothing on players' machines.
    Engine::KeyCode PauseKey = Engine::KeyCode::KeypadPeriod;
    // Screenshots at twice the screen size.
    bool HDScreenshots = false;

    // Opens the end panels; each may carry its own sound, the win panel its stars.
    Engine::Ref<MenuPanelManager> PanelManager;
    Engine::Ref<Engine::Animator> PausePanel;
    Engine::Ref<Engine::Animator> LoosePanel;
    Engine::Ref<Engine::Animator> WinPanel;
    // The pop-up of a reached achievement, shown by the achievements.
    Engine::Ref<Engine::SceneObject> achievmentUI;
    // Each may be missing; its setter then does nothing.
    Engine::Ref<Engine::Text> Timer;
    Engine::Ref<Engine::Text> Score;
    Engine::Ref<Engine::Slider> ProgeressBar;
    Engine::Ref<Engine::Slider> HpBar;

    // Raised when the pause opens, and when the player has confirmed leaving for the menu.
    Engine::Event<> OnPausePanelOpen;
    Engine::Event<> OnExitInMenu;

    // The HUD of the running game scene, or null.
    static UIGame* Instance() { return instance.Get(); }
    // The level has ended, won or lost; set by the first Complete of a game scene.
    static bool IsCompleted() { return _isCompleted; }

    // Asks for a fullscreen advert, tells the listeners, then pauses the game.
    void Pause();
    void Resume();
    // The first call of a scene pauses the game and opens the win or the lose panel; a win
    // keeps the better of the stored and the new stars and opens the next level. Later calls
    // do nothing.
    void Complete(bool won, int starsCount);
    void Loose() { Complete(false, 0); }
    void Win() { Complete(true, WinStars); }
    void SetProgress(float value);
    void SetHP(float value);
    // "mm:ss.f": the minutes of the hour, the seconds and the tenth (not rounded).
    void SetTime(double seconds);
    void SetScore(int score);
    // Asks "Are you sure?" and, on yes, goes back to the menu.
    void ExitInMenu();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OpenEndPanel(Engine::Animator* panel);
    void StoreStars(int starsCount);
    void LeaveForMenu();
    Engine::Routine LoadMenuAfterWait();

    static Engine::Ref<UIGame> instance;
    static bool _isCompleted;
    bool leaving = false;
};
