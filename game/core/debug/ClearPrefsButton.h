// A developer's button that wipes every saved value, after the player says yes.
#pragma once

#include "engine/core/Component.h"

class ClearPrefsButton : public Engine::Component {
public:
    // Asks on the yes/no dialog; the answer yes deletes every entry of the preference store.
    // Without a dialog to ask with nothing is deleted.
    void Click();
    // What yes does.
    void ClearAll();
};
