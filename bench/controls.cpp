// The on-screen controls' per-frame cost: the game's control panels shown, with the move stick and
// the look pad each under a dragging finger (pointer routing, the widgets' frame and their axis
// writes, the canvas frame); and a switch between the hero's panel and the car's. Heap
// allocations per frame are counted to show the frame allocates nothing once warm.
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "content/scenes/GameControls.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/UISystem.h"
#include "game/controls/panels/Controls.h"
#include "game/controls/touch/TouchControlsVisibility.h"

using namespace Engine;

namespace {

struct ControlsWorld {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>(true);
    UISystem& ui = world.AddSystem<UISystem>(true);
    ControlsWorld() {
        Debug::SetConsoleEnabled(false);
        Screen::SetSize(1280, 720);
        TouchControlsVisibility::ShowOnDesktop = true;
        Content::Scenes::AddGameControls();
        world.RunFrames(2);
    }
    ~ControlsWorld() { TouchControlsVisibility::ShowOnDesktop = false; }
};

void ControlsFrameWithTwoFingers(benchmark::State& state) {
    ControlsWorld w;
    // The left thumb on the move stick, the right one turning the view.
    InputScript script;
    script.PointerDown(0, {220, 200}).PointerDown(1, {650, 450});
    for (int f = 1; f < 200000; ++f)
        script.AtFrame(f)
            .PointerMove(0, {220.0f + f % 60, 200})
            .PointerMove(1, {650, 450.0f + f % 40});
    w.input.Play(script);
    w.world.RunFrames(10);  // warm: pointer data, lists and buffers reach their size
    const long before = BenchAllocations::count.load();
    for (auto _ : state) {
        w.world.Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(VirtualInput::GetAxis("Horizontal"));
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(BenchAllocations::count.load() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(ControlsFrameWithTwoFingers)->Unit(benchmark::kMicrosecond);

void PanelSwitch(benchmark::State& state) {
    ControlsWorld w;
    bool car = false;
    for (auto _ : state) {
        car = !car;
        ::Controls::SetControlsByType(car ? ControlsType::Car : ControlsType::Character);
    }
}
BENCHMARK(PanelSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
