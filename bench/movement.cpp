// The hero's movement driver: the time its fixed step takes for one body and for 30, each body
// running and walking in circles on a street and jumping now and then (so the ground, the air,
// the landings and the obstacle probe all take their turn); and the whole frame of the 30 with
// their physics and animation. A counting allocator checks that the steps allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/AllocationWatch.h"
#include "bench/BodyStreet.h"
#include "content/Content.h"
#include "content/scenes/GameCityBlock.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;
using Game::Character::CharacterController::AnimationController;

namespace {

using Clock = std::chrono::steady_clock;
// Time spent in the drivers' steps (Move).
double driverSeconds = 0.0;

struct Timed {
    Clock::time_point start = Clock::now();
    ~Timed() { driverSeconds += std::chrono::duration<double>(Clock::now() - start).count(); }
};

// Steers its body round a circle, walking or running, with a jump every few seconds.
class CirclePilot : public Component {
public:
    Ref<AnimationController> Driver;
    float Push = 1.0f;
    float Turn = 0.5f;  // radians per second
    float JumpEvery = 3.0f;
    float Phase = 0.0f;

    void FixedUpdate() override {
        AnimationController* driver = Driver.Get();
        if (!driver) return;
        const float t = Time::GetTime() + Phase;
        const Vector3 heading{std::sin(t * Turn), 0.0f, std::cos(t * Turn)};
        input.camMove = heading * Push;
        input.inputMove = {0.0f, Push, 0.0f};
        input.lookPos = GetTransform().Position() + heading * 100.0f;
        input.jump = std::fmod(t, JumpEvery) < 0.02f;
        input.AttackState = &attack;
        Timed timed;
        driver->Move(input);
    }

private:
    AnimationController::Input input;
    Game::Character::CharacterController::AttackState attack;
};

struct Street {
    World world;
    std::vector<AnimationController*> drivers;
    int jumps = 0;

    explicit Street(int count) {
        Debug::SetConsoleEnabled(false);
        Time::SetFixedDeltaTime(0.02f);
        Content::RegisterAll();
        Content::InstallSimulationSystems(world);
        BenchScenes::BodyStreet(400.0f);
        const Content::Scenes::HeroTuning tuning;
        for (int i = 0; i < count; ++i) {
            const Vector3 at{static_cast<float>(i % 6) * 25.0f - 60.0f, 0.0f,
                             static_cast<float>(i / 6) * 25.0f - 60.0f};
            auto* body = Content::Scenes::BuildHero("Hero", at, 0.0f, tuning);
            auto* driver = body->GetComponent<AnimationController>();
            auto* pilot = body->GetSceneObject().AddComponent<CirclePilot>();
            pilot->Driver = driver;
            pilot->Push = i % 2 == 0 ? 1.0f : 0.5f;
            pilot->Phase = static_cast<float>(i) * 0.37f;
            driver->JumpEvent.Add([this] { ++jumps; });
            drivers.push_back(driver);
        }
        // Settled, every body has jumped and landed, the pools and the physics are warm.
        world.RunFrames(400, 0.02f);
    }
    // Every body jumped, and is on its feet or in the air of a jump: none fell through the street.
    bool AsMeant() const {
        if (jumps < static_cast<int>(drivers.size())) return false;
        for (const AnimationController* d : drivers) {
            const Vector3 p = d->GetTransform().Position();
            if (p.y < -0.1f || p.y > 10.0f || !std::isfinite(p.x)) return false;
        }
        return true;
    }
};

// The drivers' share of one fixed step: their Move calls, timed by the pilots.
void DriverStep(benchmark::State& state, int count) {
    Street street(count);
    if (!street.AsMeant()) state.SkipWithError("the bodies do not stay on the street");
    AllocationWatch watch(state);
    for (auto _ : state) {
        driverSeconds = 0.0;
        street.world.RunFrames(1, 0.02f);
        state.SetIterationTime(driverSeconds);
    }
    watch.Report();
    state.counters["bodies"] = count;
}

void BM_DriverStepOneBody(benchmark::State& state) {
    DriverStep(state, 1);
}
BENCHMARK(BM_DriverStepOneBody)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DriverStepThirtyBodies(benchmark::State& state) {
    DriverStep(state, 30);
}
BENCHMARK(BM_DriverStepThirtyBodies)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole frame of the 30: drivers, sensors, animation and physics.
void BM_ThirtyHeroesFrame(benchmark::State& state) {
    Street street(30);
    if (!street.AsMeant()) state.SkipWithError("the bodies do not stay on the street");
    AllocationWatch watch(state);
    for (auto _ : state) street.world.RunFrames(1, 0.02f);
    watch.Report();
}
BENCHMARK(BM_ThirtyHeroesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
