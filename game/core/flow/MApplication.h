// Application-wide state for the whole run: the level chosen in the level list and the panel
// the menu opens with next time. Its first use keeps the screen from sleeping.
#pragma once

#include "game/core/flow/Constants.h"

class MApplication {
public:
    static MApplication& instance();

    // The level chosen in the level list; 1 until one is chosen.
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    // Which panel the menu opens with next time.
    static Constants::MenuState MenuState();
    static void SetMenuState(Constants::MenuState state);

private:
    MApplication();
    int currentLevel = 1;
    Constants::MenuState menuState = Constants::MenuState::None;
};
