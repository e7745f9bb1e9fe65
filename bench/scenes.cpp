// Whole frames of the game's own scenes, headless: the time of one frame once the scene has
// settled, how many heap allocations a frame makes (the steady state should make few) and how
// many rectangles of the interface it lays out; the game with the hero walking. And the way from
// the menu's play button to the first frame of the game, headless and drawn offscreen: its longest
// frame is the time given. The game runs in the generated city and, side by side, on the stand-in
// avenue it falls back to: the walking frame, a street frame drawn at the Medium preset and the
// load from the menu; ten minutes of play give the process's memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/CountingAllocator.h"
#include "bench/SettledData.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Window.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/character/player/PlayerManager.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/quality/QualityManager.h"

using namespace Engine;

namespace {

// The game's content without the city's files, so that the game falls back to the stand-in
// avenue: the benchmarks run both, side by side.
class AvenueContent {
public:
    explicit AvenueContent(bool on) {
        if (!on) return;
        saved = Content::ContentDir();
        dir = std::filesystem::temp_directory_path() /
              ("overcity-bench-avenue-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(saved, dir, std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(dir / "data" / "city");
        Content::SetContentDir(dir.string());
    }
    ~AvenueContent() {
        if (saved.empty()) return;
        Content::SetContentDir(saved);
        std::filesystem::remove_all(dir);
    }

private:
    std::string saved;
    std::filesystem::path dir;
};

// The resident memory of the process. [Units: megabytes]
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

using BenchScenes::SettledData;

// One of the game's scenes loaded headless in a world of its own, on settled data.
struct HeadlessScene {
    explicit HeadlessScene(const char* scene, bool avenue = false) : content(avenue) {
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
    AvenueContent content;
    SettledData data{"scenes"};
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
void GameWithHeroWalking(benchmark::State& state, bool avenue) {
    HeadlessScene run("Game", avenue);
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
void PlayToGame(benchmark::State& state, bool drawn, bool avenue) {
    Debug::SetConsoleEnabled(false);
    Application::SetHeadless(!drawn);
    if (drawn) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SettledData data("scenes");
    AvenueContent content(avenue);
    Content::RegisterAll();
    using Clock = std::chrono::steady_clock;
    double longestSum = 0.0, framesSum = 0.0, loadSum = 0.0;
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
        const auto tapped = Clock::now();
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
        loadSum += std::chrono::duration<double>(Clock::now() - tapped).count();
        longestSum += longest;
        framesSum += frames;
    }
    const double n =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["frames"] = framesSum / n;
    state.counters["longest_ms"] = 1000.0 * longestSum / n;
    state.counters["load_s"] = loadSum / n;
}

// A frame drawn offscreen at the Medium preset with the hero on the pavement of the avenue that
// runs north from the port road, looking up it: its time (the GPU's work waited for) and its
// draw calls.
void StreetFrame(benchmark::State& state, bool avenue) {
    Debug::SetConsoleEnabled(false);
    Application::SetHeadless(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SettledData data("scenes");
    // Stored as the settings menu stores it: the game scene applies the stored preset (its far
    // clip and fog too) when it starts, over any level set on the platform.
    Game::GlobalComponent::Quality::QualityManager::ChangeQuality(
        Game::GlobalComponent::Quality::QualityLvls::Mid, false);
    AvenueContent content(avenue);
    Content::RegisterAll();
    World world;
    Content::InstallSystems(world, false);
    auto* render = world.GetSystem<RenderSystem>();
    if (!render || !render->HasRenderer()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    SceneManager::LoadScene("Game");
    world.RunSeconds(3.0f, 1.0f / 60.0f);
    using Game::Character::CharacterController::PlayerManager;
    auto* hero = PlayerManager::Instance() ? PlayerManager::Instance()->Player.Get() : nullptr;
    if (!hero) {
        state.SkipWithError("no hero in the game scene");
        return;
    }
    const Vector3 at{9.5f, 0.15f, 140.0f};
    hero->GetTransform().SetPositionAndRotation(at, Quaternion{1, 0, 0, 0});
    if (auto* body = hero->GetComponent<Rigidbody>()) body->SetPosition(at);
    world.RunSeconds(4.0f, 1.0f / 60.0f);
    for (auto _ : state) {
        world.RunFrames(1, 1.0f / 60.0f);
        render->Finish();
    }
    state.counters["draw_calls"] = render->Stats().DrawCalls;
    if (const Camera* camera = Camera::Main()) state.counters["far_clip_m"] = camera->FarClipPlane;
    state.counters["instances"] = render->Stats().Instances;
}

// Ten minutes of play headless, the hero walking and turning through the city: the process's
// resident memory once the city has loaded, at its peak and at the end.
void TenMinutesOfPlay(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessScene run("Game");
        World& world = run.world;
        InputScript walk;
        walk.AtFrame(0).KeyDown(KeyCode::W).KeyDown(KeyCode::LeftShift);
        InputSystem::Current()->Play(walk);
        world.RunFrames(2, 1.0f / 60.0f);  // loaded
        const double start = ResidentMegabytes();
        double peak = start;
        for (int minute = 0; minute < 10; ++minute) {
            InputScript turn;
            turn.AtFrame(0)
                .GamepadAxis(2, minute % 2 ? 0.4f : -0.4f)
                .AtFrame(30)
                .GamepadAxis(2, 0.0f);
            InputSystem::Current()->Play(turn);
            world.RunSeconds(60.0f, 1.0f / 60.0f);
            peak = std::max(peak, ResidentMegabytes());
        }
        state.counters["start_mb"] = start;
        state.counters["resident_mb"] = ResidentMegabytes();
        state.counters["peak_mb"] = peak;
    }
}

}  // namespace

BENCHMARK_CAPTURE(SceneFrame, Menu, "Menu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneFrame, Game, "Game")->Unit(benchmark::kMicrosecond);
// A fixed number of frames, so the hero stays on the street: 5 s of walking.
BENCHMARK_CAPTURE(GameWithHeroWalking, City, false)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GameWithHeroWalking, Avenue, true)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StreetFrame, City, false)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StreetFrame, Avenue, true)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayToGame, Headless, false, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayToGame, HeadlessAvenue, false, true)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TenMinutesOfPlay)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PlayToGame, Offscreen, true, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
