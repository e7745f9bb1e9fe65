// Screenshots: the next finished frame, after the overlays, written as a PNG file.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class ScreenCapture {
public:
    // Writes the next completed frame at superSize times the screen size (0 or less counts as
    // 1; at most 8). Runs that draw nothing write nothing and log a warning.
    static void CaptureScreenshot(const std::string& path, int superSize = 1);
    // The largest size factor; a larger one is taken as this.
    static constexpr int MaxSuperSize = 8;
    static int PendingCount();
    // Raised with the path and whether the file was written.
    static Event<const std::string&, bool>& Written();

    // For the render system at the end of a frame: the frame's pixels (RGBA, rows from the top),
    // or null when nothing was drawn.
    static void CompletePending(const uint8_t* rgba, int width, int height);
    // Writes a picture (RGBA, rows from the top) as a PNG file, whole or not at all.
    static bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height);
    // Scales a picture by a whole factor, smoothly.
    static std::vector<uint8_t> Scale(const uint8_t* rgba, int width, int height, int factor);
};

}  // namespace Engine
