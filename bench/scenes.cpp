// Whole frames of the game's own scenes, headless: the time of one frame once the scene has
// settled, how many heap allocations a frame makes (the steady state should make few) and how
// many rectangles of the interface it lays out; the game with the hero walking. And the way from
// the menu's play button to the first frame of the game, headless and drawn offscreen: its longest
// frame is the time given. The game runs in the generated city and, side by side, on the stand-in
// avenue it falls back to: the walking frame, the load from the menu, and a street frame drawn at
// the Medium preset, the two scenes taking turns; ten minutes of play give the process's memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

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
        dir = std::filesystem::temp_directory_path() /
              ("overcity-bench-avenue-" + std::to_string(::getpid()));
        try {
            std::filesystem::remove_all(dir);
            std::filesystem::copy(Content::ContentDir(), dir,
                                  std::filesystem::copy_options::recursive);
            std::filesystem::remove_all(dir / "data" / "city");
        } catch (const std::filesystem::filesystem_error& e) {
            // No content where the program looks for it (a copied binary): nothing to run.
            error = std::string("the avenue's content can't be made: ") + e.what();
            std::filesystem::remove_all(dir, ignored);
            return;
        }
        saved = Content::ContentDir();
        Content::SetContentDir(dir.string());
    }
    // Why the avenue's content could not be made, or empty.
    const std::string& Error() const { return error; }
    // Switches between the avenue's content and the game's own.
    void Use(bool avenue) const {
        if (!saved.empty()) Content::SetContentDir(avenue ? dir.string() : saved);
    }
    ~AvenueContent() {
        if (saved.empty()) return;
        Content::SetContentDir(saved);
        std::filesystem::remove_all(dir, ignored);
    }

private:
    std::string saved, error;
    std::filesystem::path dir;
    std::error_code ignored;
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
    if (!run.content.Error().empty()) {
        state.SkipWithError(run.content.Error().c_str());
        return;
    }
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
    if (!content.Error().empty()) {
        state.SkipWithError(content.Error().c_str());
        return;
    }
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

// The machine's load over the last minute, as the benchmark's own header gives it.
double LoadAverage() {
    double load = 0.0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0.0;
        std::fclose(f);
    }
    return load;
}

// The processor time of all the process's threads so far. [Units: milliseconds]
double ProcessMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return 1000.0 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), middle, v.end());
    return *middle;
}

// What one round of the street frame saw.
struct StreetRound {
    // Each frame's time on the clock and the processor time all the process's threads spent on
    // it, the GPU's among them. [Units: milliseconds]
    std::vector<double> frames, work;
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    float farClip = 0.0f;
};

// The game loaded afresh with the hero on the pavement of the avenue that runs north from the
// port road, looking up it, then Frames frames drawn and timed one by one (the GPU's work
// waited for). Empty with an error when the scene would not come up.
std::string StreetFrames(int frames, StreetRound& round) {
    World world;
    Content::InstallSystems(world, false);
    auto* render = world.GetSystem<RenderSystem>();
    if (!render || !render->HasRenderer()) return "no offscreen renderer";
    SceneManager::LoadScene("Game");
    world.RunSeconds(3.0f, 1.0f / 60.0f);
    using Game::Character::CharacterController::PlayerManager;
    auto* hero = PlayerManager::Instance() ? PlayerManager::Instance()->Player.Get() : nullptr;
    if (!hero) return "no hero in the game scene";
    const Vector3 at{9.5f, 0.15f, 140.0f};
    hero->GetTransform().SetPositionAndRotation(at, Quaternion{1, 0, 0, 0});
    if (auto* body = hero->GetComponent<Rigidbody>()) body->SetPosition(at);
    world.RunSeconds(4.0f, 1.0f / 60.0f);
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < frames; ++i) {
        const double before = ProcessMilliseconds();
        const auto start = Clock::now();
        world.RunFrames(1, 1.0f / 60.0f);
        render->Finish();
        round.frames.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        round.work.push_back(ProcessMilliseconds() - before);
    }
    round.drawCalls = render->Stats().DrawCalls;
    round.instances = render->Stats().Instances;
    round.triangles = render->Stats().Triangles;
    if (const Camera* camera = Camera::Main()) round.farClip = camera->FarClipPlane;
    return {};
}

// A street-level frame of the city against the stand-in avenue's, drawn offscreen at the Medium
// preset. The two take turns, round after round, in the order city, avenue, avenue, city, so a
// change of the machine's load while it runs falls on both alike. The time given is the city's
// median frame over all rounds; the ratio is the median of the rounds' own ratios of the two
// scenes' median frames, each pair drawn back to back, so a round the load spoilt counts as one.
// The work ratio compares the processor time the frames took.
void StreetFrame(benchmark::State& state) {
    constexpr int Rounds = 8;
    constexpr int Frames = 90;
    Debug::SetConsoleEnabled(false);
    Application::SetHeadless(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SettledData data("scenes");
    // Stored as the settings menu stores it: the game scene applies the stored preset (its far
    // clip and fog too) when it starts, over any level set on the platform.
    Game::GlobalComponent::Quality::QualityManager::ChangeQuality(
        Game::GlobalComponent::Quality::QualityLvls::Mid, false);
    AvenueContent content(true);
    if (!content.Error().empty()) {
        state.SkipWithError(content.Error().c_str());
        return;
    }
    Content::RegisterAll();
    for (auto _ : state) {
        const double loadStart = LoadAverage();
        std::vector<double> city, avenue, cityWork, avenueWork, ratios;
        StreetRound last[2];
        for (int r = 0; r < Rounds; ++r) {
            double medians[2] = {0.0, 0.0};
            for (int k = 0; k < 2; ++k) {
                const bool onAvenue = (k == 0) == (r % 2 == 1);
                content.Use(onAvenue);
                StreetRound round;
                const std::string error = StreetFrames(Frames, round);
                if (!error.empty()) {
                    content.Use(false);
                    state.SkipWithError(error.c_str());
                    return;
                }
                std::vector<double>& all = onAvenue ? avenue : city;
                all.insert(all.end(), round.frames.begin(), round.frames.end());
                std::vector<double>& work = onAvenue ? avenueWork : cityWork;
                work.insert(work.end(), round.work.begin(), round.work.end());
                medians[onAvenue] = Median(round.frames);
                last[onAvenue] = std::move(round);
            }
            ratios.push_back(medians[0] / std::max(medians[1], 1e-6));
        }
        content.Use(false);
        const double cityMs = Median(city), avenueMs = Median(avenue);
        state.SetIterationTime(cityMs / 1000.0);
        state.counters["avenue_ms"] = avenueMs;
        state.counters["ratio"] = Median(ratios);
        // What the frames cost the machine, which the load changes far less than their time.
        state.counters["work_ms"] = Median(cityWork);
        state.counters["avenue_work_ms"] = Median(avenueWork);
        state.counters["work_ratio"] = Median(cityWork) / std::max(Median(avenueWork), 1e-6);
        state.counters["round_ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["round_ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
        state.counters["draw_calls"] = last[0].drawCalls;
        state.counters["avenue_draw_calls"] = last[1].drawCalls;
        state.counters["instances"] = last[0].instances;
        state.counters["triangles"] = last[0].triangles;
        state.counters["avenue_triangles"] = last[1].triangles;
        state.counters["far_clip_m"] = last[0].farClip;
        state.counters["load_start"] = loadStart;
        state.counters["load_end"] = LoadAverage();
    }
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
BENCHMARK(StreetFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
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
