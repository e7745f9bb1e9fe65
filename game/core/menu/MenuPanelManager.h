// The menu's panel switcher: one panel open at a time, each an animator whose "Open" flag
// shows it, with a click sound on every switch.
#pragma once

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MenuPanelManager : public Engine::Component {
public:
    static constexpr std::string_view AnimKey = "Open";

    // The panel opened first; other parts may replace or clear it before the menu starts.
    Engine::Ref<Engine::Animator> FirstOpen;

    // Closes the open panel and opens this one; nothing when it is already open.
    void OpenPanel(Engine::Animator* panel);
    // Opens the panel, or closes it and goes back to FirstOpen when it is the open one.
    void SwitchPanel(Engine::Animator* panel);
    Engine::Animator* GetCurrentPanel() const { return _currentPanelAnimator.Get(); }
    // The progress reset that keeps the device settings.
    void ResetSaves();
    void ExitApplication();

    void Start() override;

private:
    void Close(Engine::Animator& panel);
    void PlayClick();
    Engine::Ref<Engine::Animator> _currentPanelAnimator;
};
