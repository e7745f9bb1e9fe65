#include "engine/render/ScreenCapture.h"

#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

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

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// True only when every byte reached the file: the encoder's own writer ignores a full disk.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

// A picture is written whole or not at all: into a file beside the target, moved over it
// once complete, so a failure never leaves a cut-off picture or spoils the last good one. A
// target that is no plain file (a device, a pipe) can't be replaced and is written directly.
bool WritePng(const std::string& path, const uint8_t* rgba, int w, int h) {
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(&AppendBytes, &png, w, h, 4, rgba, w * 4) || png.empty())
        return false;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return WriteAll(path, png);
    const std::string part = path + ".part";
    if (WriteAll(part, png)) {
        std::filesystem::rename(part, path, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(part, ec);
    return false;
}
}  // namespace

bool ScreenCapture::WritePng(const std::string& path, const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    return Engine::WritePng(path, rgba, width, height);
}

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    if (superSize <= 0) superSize = 1;
    if (superSize > MaxSuperSize) {
        Debug::LogWarning("Screenshot size factor " + std::to_string(superSize) + " is more than " +
                          std::to_string(MaxSuperSize) + "; " + std::to_string(MaxSuperSize) +
                          " is used");
        superSize = MaxSuperSize;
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
            ok = WritePng(r.path, pixels.data(), w, h);
            if (!ok) Debug::LogError("Can't write the screenshot " + r.path);
        }
        s.written.Invoke(r.path, ok);
    }
}

}  // namespace Engine
