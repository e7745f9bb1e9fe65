/*
 * Keeps the program-wide settings in one AppState and passes quit requests on to the current
 * world. The settings are plain reads and writes, apart from the data folder, which is worked out
 * and created when first asked for, and again after a new path is set.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
struct AppState {
    std::string dataPath;
    bool dataPathReady = false;
    bool headless = false;
    int targetFrameRate = 60;
};
AppState& State() {
    static AppState s;
    return s;
}
}  // namespace

void Application::Quit() {
    if (World* w = World::CurrentOrNull()) w->RequestQuit();
}

bool Application::IsQuitRequested() {
    World* w = World::CurrentOrNull();
    return w && w->QuitRequested();
}

std::string Application::DefaultPersistentDataPath() {
    namespace fs = std::filesystem;
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
    // /data/overcity.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "overcity").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "overcity").string();
    return (fs::temp_directory_path() / "overcity").string();
}

const std::string& Application::PersistentDataPath() {
    AppState& s = State();
    if (!s.dataPathReady) {
        if (s.dataPath.empty()) s.dataPath = DefaultPersistentDataPath();
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        if (ec) Debug::LogError("Can't create the data folder " + s.dataPath + ": " + ec.message());
        // Set even when creation failed, so the error is logged once per path and the path is
        // still returned.
        s.dataPathReady = true;
    }
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    State().dataPath = std::move(path);
    // Makes the next read create the new folder; an empty path brings back the default.
    State().dataPathReady = false;
}

bool Application::IsHeadless() { return State().headless; }
void Application::SetHeadless(bool headless) { State().headless = headless; }

std::string Application::Version() { return "0.1.0"; }

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

}  // namespace Engine
