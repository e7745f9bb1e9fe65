/*
 * Holds the screen's values in one state object, built on first use, which the getters and setters
 * here go through. A changed size is passed on to the listeners of the size event, a changed sleep
 * setting to SDL.
 */
#include "engine/device/Screen.h"

#include <SDL.h>

namespace Engine {

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    int sleepTimeout = Screen::SystemSetting;
    Event<int, int> sizeChanged;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    ScreenState& s = State();
    if (width <= 0 || height <= 0) return;
    if (width == s.width && height == s.height) return;
    // Stored before the event is raised, so a listener that reads Width or Height already gets the
    // new size.
    s.width = width;
    s.height = height;
    s.sizeChanged.Invoke(width, height);
}

float Screen::Dpi() {
    return State().dpi;
}
void Screen::SetDpi(float dpi) {
    State().dpi = dpi > 0.0f ? dpi : 96.0f;
}

int Screen::SleepTimeout() {
    return State().sleepTimeout;
}

void Screen::SetSleepTimeout(int value) {
    State().sleepTimeout = value;
    // Only a running video subsystem has a screen saver to hold off.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (value == NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

Event<int, int>& Screen::SizeChanged() {
    return State().sizeChanged;
}

}  // namespace Engine
