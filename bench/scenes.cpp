// Whole frames of the game's own scenes, headless: the time of one frame once the scene has
// settled, how many heap allocations a frame makes (the steady state should make few) and how
// many rectangles of the interface it lays out; the game with the hero walking. And the way from
// the menu's play button to the first frame of the game, headless and drawn offscreen: its longest
// frame is the time given.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/CountingAllocator.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Window.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/character/player/PlayerManager.h"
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

// One of the game's scenes loaded headless in a world of its own, on settled data.
struct HeadlessScene {
    explicit HeadlessScene(const char* scene) {
        Content::InstallSystems(world, true);
        SceneManager::LoadScene(scene);
    }
    // Before the data and the world: quiet, headless, the content registered.
    struct Setup {
        Setup() {
            Debug::SetConsoleEnabled(false);
            Application::SetHeadless(true);
        }
    } setup;
    SettledData data;
    struct Registered {
        Registered() { Content::RegisterAll(); }
    } registered;
    World world;
};

void SceneFrame(benchmark::State& state, const char* scene) {
    HeadlessScene run(scene);
    World& world = run.world;
    world.RunSeconds(3.0f, 1.0f / 60.0f);  // past the loading and the start-up fades

    long before = BenchAllocations::count.load();
    const uint64_t laidOut = RectTransform::LayoutCount();
    BenchAllocations::counting = true;
    for (auto _ : state) world.RunFrames(1, 1.0f / 60.0f);
    BenchAllocations::counting = false;
    const auto perFrame = [&](double total) {
        return benchmark::Counter(total / static_cast<double>(state.iterations()));
    };
    state.counters["allocs/frame"] =
        perFrame(static_cast<double>(BenchAllocations::count.load() - before));
    state.counters["layout/frame"] =
        perFrame(static_cast<double>(RectTransform::LayoutCount() - laidOut));
    state.SetLabel(SceneManager::GetActiveScene().Name());
}

// A frame of the game scene while the hero walks down the street, the W key held: the frame's
// time, the heap allocations of a frame and of a fixed step, and how far the hero went.
void GameWithHeroWalking(benchmark::State& state) {
    HeadlessScene run("Game");
    World& world = run.world;
    // Past the first knock-down and getting up of the crash-test dummy, whose first ragdoll and
    // wake-up come from the pool's first copies.
    world.RunSeconds(14.0f, 1.0f / 60.0f);
    InputScript hold;
    hold.AtFrame(0).KeyDown(KeyCode::W);
    InputSystem::Current()->Play(hold);
    world.RunSeconds(1.0f, 1.0f / 60.0f);  // up to walking speed
    using Game::Character::CharacterController::PlayerManager;
    const auto* hero =
        PlayerManager::Instance() ? PlayerManager::Instance()->Player.Get() : nullptr;
    if (!hero) {
        state.SkipWithError("no hero in the game scene");
        return;
    }
    const Vector3 from = hero->GetTransform().Position();
    const int64_t stepsBefore = world.FixedStepCount();
    const long before = BenchAllocations::count.load();
    BenchAllocations::counting = true;
    for (auto _ : state) world.RunFrames(1, 1.0f / 60.0f);
    BenchAllocations::counting = false;
    const double allocs = static_cast<double>(BenchAllocations::count.load() - before);
    const double steps =
        static_cast<double>(std::max<int64_t>(1, world.FixedStepCount() - stepsBefore));
    state.counters["allocs/frame"] = allocs / static_cast<double>(state.iterations());
    state.counters["allocs/step"] = allocs / steps;
    state.counters["walked_m"] = Vec3::Distance(hero->GetTransform().Position(), from);
}

// The centre of a menu element on the screen, found by its path from a root object.
bool CentreOf(const std::string& root, const std::string& path, Vector2& centre) {
    for (Scene* scene : World::Current().LoadedScenes()) {
        for (SceneObject* o : scene->GetRootGameObjects()) {
            if (o->Name() != root) continue;
            Transform* t = o->GetTransform().Find(path);
            if (!t || !t->IsRectTransform()) return false;
            Vector3 c[4];
            static_cast<RectTransform*>(t)->GetWorldCorners(c);
            centre = {0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y)};
            return true;
        }
    }
    return false;
}

// From the tap on "Play" in a settled menu to the first frame of the game: each iteration is a
// new start of the program, and its longest frame is its time.
void PlayToGame(benchmark::State& state, bool drawn) {
    Debug::SetConsoleEnabled(false);
    Application::SetHeadless(!drawn);
    if (drawn) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SettledData data;
    Content::RegisterAll();
    using Clock = std::chrono::steady_clock;
    double longestSum = 0.0, framesSum = 0.0;
    for (auto _ : state) {
        World world;
        Content::InstallSystems(world, !drawn);
        if (drawn && !(world.GetSystem<Window>() && world.GetSystem<Window>()->IsOpen())) {
            state.SkipWithError("no offscreen window");
            break;
        }
        SceneManager::LoadScene("Menu");
        world.RunSeconds(3.0f, 1.0f / 60.0f);
        Vector2 play;
        if (!CentreOf("MenuCanvas", "Panels/MainPanel/PlayButton", play)) {
            state.SkipWithError("no play button in the menu");
            break;
        }
        InputScript tap;
        tap.AtFrame(0).PointerDown(0, play).AtFrame(1).PointerUp(0);
        InputSystem::Current()->Play(tap);
        double longest = 0.0;
        int frames = 0, gameFrames = 0;
        // Ends with the first whole frame the game scene runs.
        while (gameFrames < 2 && frames < 60 * 60) {
            const auto start = Clock::now();
            world.Frame(1.0f / 60.0f);
            longest =
                std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
            ++frames;
            if (SceneManager::GetActiveScene().Name() == "Game") ++gameFrames;
        }
        if (gameFrames < 2) {
            state.SkipWithError("the game scene never came");
            break;
        }
        state.SetIterationTime(longest);
        longestSum += longest;
        framesSum += frames;
    }
    const double n =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["frames"] = framesSum / n;
    state.counters["longest_ms"] = 1000.0 * longestSum / n;
}

}  // namespace

BENCHMARK_CAPTURE(SceneFrame, Menu, "Menu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneFrame, Game, "Game")->Unit(benchmark::kMicrosecond);
// A fixed number of frames, so the hero stays on the street: 5 s of walking.
BENCHMARK(GameWithHeroWalking)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayToGame, Headless, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayToGame, Offscreen, true)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
