#include "engine/render/ScreenCapture.h"

#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>

#include "engine/core/Debug.h"

namespace Engine {

namespace {
struct Request {
    std::string path;
    int superSize;
};
struct CaptureState {
    std::vector<Request> pending;
    Event<const std::string&, bool> written;
};
CaptureState& State() {
    static CaptureState s;
    return s;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    if (superSize <= 0) superSize = 1;
    if (superSize > 8) {
        Debug::LogWarning("Screenshot size factor " + std::to_string(superSize) +
                          " is more than 8; 8 is used");
        superSize = 8;
    }
    State().pending.push_back({path, superSize});
}

int ScreenCapture::PendingCount() {
    return static_cast<int>(State().pending.size());
}

Event<const std::string&, bool>& ScreenCapture::Written() {
    return State().written;
}

std::vector<uint8_t> ScreenCapture::Scale(const uint8_t* rgba, int w, int h, int factor) {
    if (factor <= 1) return std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(w) * h * 4);
    std::vector<uint8_t> out(static_cast<size_t>(w) * factor * h * factor * 4);
    stbir_resize_uint8(rgba, w, h, 0, out.data(), w * factor, h * factor, 0, 4);
    return out;
}

void ScreenCapture::CompletePending(const uint8_t* rgba, int width, int height) {
    CaptureState& s = State();
    if (s.pending.empty()) return;
    // Taken first: a listener may ask for the next screenshot.
    std::vector<Request> requests;
    requests.swap(s.pending);
    for (const Request& r : requests) {
        bool ok = false;
        if (!rgba || width <= 0 || height <= 0) {
            Debug::LogWarning("Screenshot " + r.path +
                              " not written: nothing is drawn in this run");
        } else {
            std::vector<uint8_t> pixels = Scale(rgba, width, height, r.superSize);
            // The window's alpha says nothing about the picture.
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
            int w = width * r.superSize, h = height * r.superSize;
            ok = stbi_write_png(r.path.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
            if (!ok) Debug::LogError("Can't write the screenshot " + r.path);
        }
        s.written.Invoke(r.path, ok);
    }
}

}  // namespace Engine
