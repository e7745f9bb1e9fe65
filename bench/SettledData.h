// A data folder of its own in which the device has run its benchmark and given its consent, so
// that a benchmark's scene starts as a returning player sees it. Gone again at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/storage/Prefs.h"
#include "game/core/profile/BaseProfile.h"

namespace BenchScenes {

class SettledData {
public:
    // `name` tells the folders of two benchmark programs run at once apart.
    explicit SettledData(const std::string& name) {
        dir = std::filesystem::temp_directory_path() /
              ("overcity-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Engine::Application::SetPersistentDataPath(dir.string());
        Engine::Prefs::Open((dir / "prefs.db").string());
        BaseProfile::StoreValue(true, "PerformanceDetected");
        BaseProfile::StoreValue(true, "PPConfirmed");
    }
    ~SettledData() {
        Engine::Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    SettledData(const SettledData&) = delete;
    SettledData& operator=(const SettledData&) = delete;

private:
    std::filesystem::path dir;
};

}  // namespace BenchScenes
