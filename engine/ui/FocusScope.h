// A panel or dialog whose controls the keyboard and the gamepad move through. The scope shown
// last that has a control to use holds the focus: a dialog shown over a panel takes it, and
// the panel gets it back, on the control it was on, when the dialog goes. Without a scope
// the keys and the gamepad leave the interface alone (they drive the game).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class Selectable;

class FocusScope : public Component {
public:
    // The control focused when the scope takes the focus the first time; when not set, the
    // first one in reading order.
    Ref<Selectable> FirstSelected;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    // Where the focus was in this scope while it is shown, to go back to after a dialog.
    Ref<Selectable> lastFocused;
};

}  // namespace Engine
