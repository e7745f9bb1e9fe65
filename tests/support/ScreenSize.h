// Puts the screen's size back when the guard goes, however the test ends.
#pragma once

#include "engine/device/Screen.h"

namespace Testing {

class RestoreScreenSize {
public:
    RestoreScreenSize() : width(Engine::Screen::Width()), height(Engine::Screen::Height()) {}
    // Also sets the size for the test.
    RestoreScreenSize(int testWidth, int testHeight) : RestoreScreenSize() {
        Engine::Screen::SetSize(testWidth, testHeight);
    }
    ~RestoreScreenSize() { Engine::Screen::SetSize(width, height); }
    RestoreScreenSize(const RestoreScreenSize&) = delete;
    RestoreScreenSize& operator=(const RestoreScreenSize&) = delete;

private:
    int width;
    int height;
};

}  // namespace Testing
