// The game scene's HUD controller: pausing and resuming through the core's pause service, the
// way back to the menu after a confirmation, and the screenshot key.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"

class MenuPanelManager;

class UIGame : public Engine::Component {
public:
    // How long the way back to the menu waits after the answer, in real seconds.
    static constexpr float ExitWait = 0.5f;

    Engine::KeyCode ScreenshotKey = Engine::KeyCode::Keypad0;
    // Breaks into a debugger in development builds; nothing on players' machines.
    Engine::KeyCode PauseKey = Engine::KeyCode::KeypadPeriod;
    // Screenshots at twice the screen size.
    bool HDScreenshots = false;

    Engine::Ref<MenuPanelManager> PanelManager;
    Engine::Ref<Engine::Animator> PausePanel;
    Engine::Ref<Engine::Animator> LoosePanel;
    Engine::Ref<Engine::Animator> WinPanel;

    // Raised when the pause opens, and when the player has confirmed leaving for the menu.
    Engine::Event<> OnPausePanelOpen;
    Engine::Event<> OnExitInMenu;

    // The HUD of the running game scene, or null.
    static UIGame* Instance() { return instance.Get(); }
    static bool IsCompleted() { return _isCompleted; }

    // Asks for a fullscreen advert, tells the listeners, then pauses the game.
    void Pause();
    void Resume();
    // Asks "Are you sure?" and, on yes, goes back to the menu.
    void ExitInMenu();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LeaveForMenu();
    Engine::Routine LoadMenuAfterWait();

    static Engine::Ref<UIGame> instance;
    static bool _isCompleted;
    bool leaving = false;
};
