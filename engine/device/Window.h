// The game window and its OpenGL ES 3.0 context, or nothing at all in a headless run.
#pragma once

#include <string>

#include "engine/core/World.h"

struct SDL_Window;

namespace Engine {

struct WindowSettings {
    std::string Title = "Overcity";
    int Width = 1280;
    int Height = 720;
    // No window, no context, no SDL video at all.
    bool Headless = false;
    // Render without showing anything (SDL's offscreen driver with EGL), also when a display is
    // there: tests, benchmarks and screenshot runs.
    bool Offscreen = false;
    bool Resizable = true;
    // Wait for the display's refresh on present (ignored offscreen).
    bool VSync = true;
};

// A platform service: the window is added to the world first and goes last, so everything that
// draws into its context is gone before the context is.
class Window : public WorldSystem {
public:
    explicit Window(const WindowSettings& settings = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The open window of this run, or null (headless, or it failed to open).
    static Window* Main();

    // A real window with a current GL context.
    bool IsOpen() const { return context != nullptr; }
    bool IsHeadless() const { return settings.Headless; }
    // Drawing with no visible window (no display, or asked for).
    bool IsOffscreen() const { return offscreen; }
    // Why the window could not be opened; empty when it is open or headless.
    const std::string& Error() const { return error; }

    SDL_Window* NativeWindow() const { return window; }
    // The SDL_GLContext.
    void* GLContext() const { return context; }
    // The GLSL version line for shaders written against this context.
    static const char* GlslVersion() { return "#version 300 es"; }

    void MakeCurrent();
    // Shows the finished frame.
    void Present();
    // Size of the default framebuffer in pixels.
    int DrawableWidth() const;
    int DrawableHeight() const;
    void SetTitle(const std::string& title);
    void SetVSync(bool on);
    bool VSync() const { return vsync; }
    void Minimize();
    bool IsMinimized() const;
    // Takes the window off the screen; it still draws (offscreen), and closes when it goes.
    void Hide();

    // Lower than every other service: created before and destroyed after them.
    int Order() const override { return -1000; }

private:
    void Open();
    void Close();

    WindowSettings settings;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool offscreen = false;
    bool vsync = false;
    bool videoStarted = false;
    std::string error;
};

}  // namespace Engine
