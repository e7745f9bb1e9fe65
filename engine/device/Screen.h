// The screen the game draws to: size in pixels, pixel density and the sleep time-out.
#pragma once

#include "engine/core/Event.h"

namespace Engine {

class Screen {
public:
    // Sleep time-out values with a meaning of their own (other values are seconds).
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    // Size of the drawable area in pixels. Headless runs keep the default 1280 x 720.
    static int Width();
    static int Height();
    // Set by the window when it opens and by the input pump when the window is resized.
    static void SetSize(int width, int height);

    // Dots per inch of the display; 96 when the display does not say.
    static float Dpi();
    static void SetDpi(float dpi);

    static int SleepTimeout();
    // NeverSleep keeps the display awake (the screen saver is held off while a window is open).
    static void SetSleepTimeout(int value);

    // Raised with the new width and height when the size changes.
    static Event<int, int>& SizeChanged();
};

}  // namespace Engine
