/*
 * Opens an SDL window with an OpenGL ES 3.0 context and registers it as the main window. The
 * constructor runs Open(), which starts video, creates the window, then the context, and reports
 * the size to Screen. A failure leaves its reason in error and undoes the steps already taken
 * through Close(). A headless window skips all of this, so the other methods check the window or
 * context first.
 */
#include "engine/device/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/device/Screen.h"

namespace Engine {

namespace {
Window* mainWindow = nullptr;

// A variable that is set but empty counts as no display: DISPLAY="" with WAYLAND_DISPLAY unset
// gives false.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}
}  // namespace

// A failed open does not throw; callers learn of it from IsOpen() and Error().
Window::Window(const WindowSettings& s) : settings(s) {
    if (settings.Headless) return;
    Open();
    if (IsOpen()) {
        if (mainWindow) Debug::LogWarning("A second window replaces the main one");
        mainWindow = this;
    } else {
        Debug::LogError("Can't open the window: " + error);
    }
}

Window::~Window() {
    // A window that was replaced as the main one must not clear the pointer to its successor.
    if (mainWindow == this) mainWindow = nullptr;
    Close();
}

Window* Window::Main() {
    return mainWindow;
}

void Window::Open() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (settings.Offscreen) {
        // Override priority beats an SDL_VIDEODRIVER set in the environment; the plain hint below
        // does not.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else if ((!chosen || !*chosen) && !HasDisplay()) {
        // Without a display SDL would probe wayland first and complain; offscreen still draws
        // real pictures through EGL.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Asks SDL which driver it really started, since the environment can also select offscreen.
    offscreen = driver && std::string(driver) == "offscreen";

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (offscreen) flags |= SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, settings.Width, settings.Height, flags);
    if (!window) {
        error = std::string("SDL window: ") + SDL_GetError();
        Close();
        return;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
        Close();
        return;
    }
    SDL_GL_MakeCurrent(window, context);
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent.
    SetVSync(settings.VSync && !offscreen);

    Screen::SetSize(DrawableWidth(), DrawableHeight());
    float ddpi = 0.0f;
    // When the display reports no usable DPI, Screen keeps the value it has.
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) Screen::SetDpi(ddpi);
    Screen::SetSleepTimeout(Screen::SleepTimeout());
}

// Releases in reverse order of creation. Clearing each handle makes a second call harmless, which
// matters because a failed Open() closes and the destructor closes again.
void Window::Close() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    context = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    // Quits video only if this window started it, to keep SDL's subsystem count balanced.
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    videoStarted = false;
}

void Window::MakeCurrent() {
    if (IsOpen()) SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
}

void Window::Present() {
    if (IsOpen()) SDL_GL_SwapWindow(window);
}

int Window::DrawableWidth() const {
    if (!window) return Screen::Width();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    if (!window) return Screen::Height();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

void Window::SetTitle(const std::string& title) {
    settings.Title = title;
    if (window) SDL_SetWindowTitle(window, title.c_str());
}

void Window::SetVSync(bool on) {
    // Stays false unless SDL accepts an interval, so VSync() tells what was granted, not what was
    // asked.
    vsync = false;
    if (!IsOpen()) return;
    // Adaptive sync first, then plain; either may be refused (offscreen has no refresh).
    if (on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0)) {
        vsync = true;
        return;
    }
    SDL_GL_SetSwapInterval(0);
}

void Window::Minimize() {
    if (window) SDL_MinimizeWindow(window);
}

void Window::Hide() {
    if (window) SDL_HideWindow(window);
}

bool Window::IsMinimized() const {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

}  // namespace Engine
