// Whole frames of the game's own scenes, headless: the time of one frame once the scene has
// settled, and how many heap allocations a frame makes (the steady state should make few).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/core/BaseProfile.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Kept out of line so that the compiler does not pair a new-expression with the free() inside.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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

    long before = allocations.load();
    counting = true;
    for (auto _ : state) world.RunFrames(1, 1.0f / 60.0f);
    counting = false;
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
    state.SetLabel(SceneManager::GetActiveScene().Name());
}

}  // namespace

BENCHMARK_CAPTURE(SceneFrame, Menu, "Menu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneFrame, Game, "Game")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
