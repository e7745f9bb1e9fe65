// Shows the on-screen controls: always on a phone; on a desktop once a finger touches the screen,
// or from the start when asked for, so they can be tried with the mouse. Hidden, they draw nothing
// and take no pointer, and the keyboard, mouse and gamepad play alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TouchControlsVisibility : public Engine::Component {
public:
    // Shows the controls on a desktop from the start (the command line's switch).
    static inline bool ShowOnDesktop = false;

    // Whether the scene's on-screen controls are shown; false when the scene has none.
    static bool Shown();
    bool IsShown() const { return shown; }
    void Show();

    void Awake() override;
    void Update() override;

private:
    void Apply();

    static Engine::Ref<TouchControlsVisibility> instance;
    bool shown = false;
};
