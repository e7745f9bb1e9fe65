// Whole frames of the game's own scenes, headless: the time of one frame once the scene has
// settled, and how many heap allocations a frame makes (the steady state should make few).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/CountingAllocator.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/core/profile/BaseProfile.h"

using namespace Engine;

namespace {

// A data folder of its own in which the device has run its benchmark and given its consent,
// so that each scene starts as a returning player sees it.
class SettledData {
public:
    SettledData() {
        dir = std::filesystem::temp_directory_path() /
              ("overcity-bench-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Application::SetPersistentDataPath(dir.string());
        Prefs::Open((dir / "prefs.db").string());
        BaseProfile::StoreValue(true, "PerformanceDetected");
        BaseProfile::StoreValue(true, "PPConfirmed");
    }
    ~SettledData() {
        Prefs::Close();
        std::filesystem::remove_all(dir);
    }

private:
    std::filesystem::path dir;
};

void SceneFrame(benchmark::State& state, const char* scene) {
    Debug::SetConsoleEnabled(false);
    Application::SetHeadless(true);
    SettledData data;
    Content::RegisterAll();
    World world;
    Content::InstallSystems(world, true);
    SceneManager::LoadScene(scene);
    world.RunSeconds(3.0f, 1.0f / 60.0f);  // past the loading and the start-up fades

    long before = BenchAllocations::count.load();
    BenchAllocations::counting = true;
    for (auto _ : state) world.RunFrames(1, 1.0f / 60.0f);
    BenchAllocations::counting = false;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(BenchAllocations::count.load() - before) /
                           static_cast<double>(state.iterations()));
    state.SetLabel(SceneManager::GetActiveScene().Name());
}

}  // namespace

BENCHMARK_CAPTURE(SceneFrame, Menu, "Menu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneFrame, Game, "Game")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
