/*
 * The static accessors all reach one shared object through instance().
 */
#include "game/core/flow/MApplication.h"

#include "engine/device/Screen.h"

MApplication::MApplication() {
    Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
}

MApplication& MApplication::instance() {
    // Built on the first call and kept until the program ends, so the values outlast scene
    // changes.
    static MApplication state;
    return state;
}

int MApplication::CurrentLevel() {
    return instance().currentLevel;
}

void MApplication::SetCurrentLevel(int level) {
    instance().currentLevel = level;
}

Constants::MenuState MApplication::MenuState() {
    return instance().menuState;
}

void MApplication::SetMenuState(Constants::MenuState state) {
    instance().menuState = state;
}
