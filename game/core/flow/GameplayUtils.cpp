#include "game/core/flow/GameplayUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "game/core/sound/SoundManager.h"

float GameplayUtils::_currentTimeScale = 1.0f;

bool GameplayUtils::OnPause() {
    return Engine::Time::TimeScale() == 0.0f;
}

void GameplayUtils::PauseGame() {
    if (Engine::Time::TimeScale() > 0.0f) _currentTimeScale = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0.0f);
    Game::Managers::SoundManager::instance().SetGameSoundMuted(true);
    // Memory is not garbage-collected here, so there is nothing to collect at a pause.
}

void GameplayUtils::ResumeGame() {
    Game::Managers::SoundManager::instance().SetGameSoundMuted(false);
    Engine::Time::SetTimeScale(_currentTimeScale > 0.0f ? _currentTimeScale : 1.0f);
}

std::string GameplayUtils::ScreenshotName(int width, int height, const std::tm& t) {
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d-%02d%02d%02d", t.tm_year % 100, t.tm_mon + 1,
                  t.tm_mday, hour12, t.tm_min, t.tm_sec);
    return "screen-" + std::to_string(width) + "x" + std::to_string(height) + "-" + stamp + ".png";
}

std::string GameplayUtils::FreeScreenshotPath(const std::string& folder, const std::string& name) {
    // A capture is written a frame later, so a name handed out a moment ago is taken although
    // its file does not exist yet.
    static std::set<std::string> handedOut;
    const std::filesystem::path file(name);
    const std::string stem = folder + "/" + file.stem().string();
    const std::string extension = file.extension().string();
    std::string path = folder + "/" + name;
    for (int n = 1; handedOut.count(path) || std::filesystem::exists(path); ++n)
        path = stem + "-" + std::to_string(n) + extension;
    handedOut.insert(path);
    return path;
}

std::string GameplayUtils::PerformScreenshot(int superSize) {
    // The name gives the size of the picture written: the capture's own limit applies first.
    superSize = std::clamp(superSize, 1, Engine::ScreenCapture::MaxSuperSize);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = ScreenshotName(superSize * Engine::Screen::Width(),
                                            superSize * Engine::Screen::Height(), local);
    const std::string path = FreeScreenshotPath(Engine::Application::PersistentDataPath(), name);
    Engine::ScreenCapture::CaptureScreenshot(path, superSize);
    Engine::Debug::Log("Screenshot saved to location: " + path);
    return path;
}
