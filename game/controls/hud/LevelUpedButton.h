// The button to the upgrades, shown while the player has upgrade points to spend.
#pragma once

#include "engine/core/Component.h"

class LevelUpedButton : public Engine::Component {
public:
    // Shows the button exactly when there are points.
    void Activator(int upgradePoints);

    void Awake() override;
};
