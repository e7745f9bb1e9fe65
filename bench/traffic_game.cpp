// The traffic in the game scene, headless: its own work in a frame (the population's top-up,
// the civil cars' drivers and the walkers' controllers) with 10 cars and 10 walkers and with 40
// and 100, and a whole frame of the scene with and without it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/SettledData.h"
#include "content/Content.h"
#include "content/scenes/GameNpcs.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/core/profile/BaseProfile.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/PedestrianHumanoidController.h"
#include "game/traffic/TrafficDriver.h"
#include "game/traffic/TrafficManager.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace Engine;
using Game::Traffic::TrafficDriver;
using Game::Traffic::TrafficManager;
namespace {

using BenchScenes::SettledData;

constexpr float Frame = 1.0f / 60.0f;

// "Game" headless with the hero at his start, once the traffic has filled up to the counts and
// run a few seconds more.
struct TrafficGame {
    struct Setup {
        Setup() {
            Debug::SetConsoleEnabled(false);
            Application::SetHeadless(true);
        }
    } setup;
    SettledData data{"traffic"};
    struct Registered {
        Registered() { Content::RegisterAll(); }
    } registered;
    World world;
    TrafficManager* traffic = nullptr;

    TrafficGame(int cars, int walkers) {
        Content::InstallSystems(world, true);
        SceneManager::LoadScene("Game");
        world.RunSeconds(TrafficManager::StartDelay + 1.0f, Frame);
        traffic = &TrafficManager::Instance();
        Content::Scenes::MakeRoomForWalkers(walkers);
        traffic->MaxCountVehicles = cars;
        traffic->MaxCountPedestrians = walkers;
        // One car and one walker a half second.
        world.RunSeconds(0.5f * static_cast<float>(std::max(cars, walkers)) + 5.0f, Frame);
    }
    void Count(benchmark::State& state) const {
        state.counters["cars"] = traffic->CurrentVehicleCount();
        state.counters["walkers"] = traffic->CurrentPedestrianCount();
    }
};

// The traffic's own work in a frame: the population's timer and top-up, every civil car's
// driver and every walker's controller, without the physics and animation they drive. Each run of
// 60 frames' work is followed by a second of the game, untimed, so the clock moves on as it does
// in play: horns that have sounded go back to their pool, cars come and go.
void BM_TrafficUpdate(benchmark::State& state) {
    TrafficGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<TrafficDriver*> drivers;
    std::vector<Game::Enemy::PedestrianHumanoidController*> walkers;
    auto gather = [&] {
        drivers.clear();
        for (const auto& car : game.traffic->SpawnedVehicles())
            if (car)
                if (auto* d = car->GetComponentInChildren<TrafficDriver>()) drivers.push_back(d);
        walkers = game.world.FindObjectsOfType<Game::Enemy::PedestrianHumanoidController>();
    };
    gather();
    // The loop of the game logs what a callback throws and goes on; so does this one, counting.
    long thrown = 0;
    int frames = 0;
    for (auto _ : state) {
        try {
            game.traffic->FixedUpdate();
            for (TrafficDriver* d : drivers) d->Update();
            for (auto* w : walkers) w->FixedUpdate();
        } catch (const std::exception&) {
            ++thrown;
        }
        if (++frames == 60) {
            state.PauseTiming();
            game.world.RunSeconds(1.0f, Frame);
            gather();
            frames = 0;
            state.ResumeTiming();
        }
    }
    game.Count(state);
    state.counters["thrown"] = static_cast<double>(thrown);
}
BENCHMARK(BM_TrafficUpdate)->Args({10, 10})->Args({40, 100})->Unit(benchmark::kMicrosecond);

// A whole frame of the game scene with the traffic at the counts; (0, 0) is the frame without
// it, so the difference is what the traffic costs a frame, its physics and animation included.
void BM_GameFrameWithTraffic(benchmark::State& state) {
    TrafficGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) game.world.RunFrames(1, Frame);
    game.Count(state);
}
BENCHMARK(BM_GameFrameWithTraffic)
    ->Args({0, 0})
    ->Args({10, 10})
    ->Args({40, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
