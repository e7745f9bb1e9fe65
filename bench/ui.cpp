// The user interface's per-frame cost: canvas layout, pointer routing and the Dear ImGui frame
// over a HUD-sized canvas, with two fingers held on it, once with nothing changing and once with
// one panel changing size every frame; and the reads of the virtual input layer the game makes
// every frame. Heap allocations per frame are counted to show the frame allocates nothing once
// warm, and the rectangles laid out per frame to show that an unchanged canvas costs no layout.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/CountingAllocator.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace Engine;

namespace {

template <typename T>
T* Element(Transform& parent, float x, float y, float w, float h) {
    SceneObject* o = SceneObject::Create("e");
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetParent(&parent, false);
    rt->Place({0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    return o->AddComponent<T>();
}

// A HUD of panels, each with a label and a radial bar; the first panel is returned.
RectTransform* BuildHud(int panels) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->ReferenceResolution = {1920, 1080};
    RectTransform* first = nullptr;
    for (int i = 0; i < panels; ++i) {
        auto* panel =
            Element<Image>(canvas->GetTransform(), 40.0f * (i % 40), 60.0f * (i / 40), 36, 56);
        panel->GetSceneObject().AddComponent<Button>();
        auto* label = Element<Text>(panel->GetTransform(), 0, 0, 36, 20);
        label->SetText("HP 100/100");
        label->RaycastTarget = false;
        auto* bar = Element<Image>(panel->GetTransform(), 0, 40, 36, 8);
        bar->Type = ImageType::Filled;
        bar->Method = FillMethod::Radial360;
        bar->FillAmount = 0.6f;
        if (!first) first = &static_cast<RectTransform&>(panel->GetTransform());
    }
    return first;
}

// Frames of the HUD; with resizing, its first panel grows and shrinks every frame.
void RunCanvasFrames(benchmark::State& state, bool resizing) {
    Debug::SetConsoleEnabled(false);
    World world;
    InputSystem& input = world.AddSystem<InputSystem>(true);
    world.AddSystem<UISystem>(true);
    const int panels = static_cast<int>(state.range(0));
    RectTransform* resized = BuildHud(panels);
    // Two fingers down and dragging, as on the move stick and the look pad.
    InputScript script;
    script.PointerDown(0, {100, 100}).PointerDown(1, {900, 300});
    for (int f = 1; f < 100000; ++f)
        script.AtFrame(f)
            .PointerMove(0, {100.0f + f % 50, 100})
            .PointerMove(1, {900, 300.0f + f % 30});
    input.Play(script);
    world.RunFrames(10);  // warm: pools, lists and buffers reach their size
    const long before = BenchAllocations::count.load();
    const uint64_t laidOut = RectTransform::LayoutCount();
    int step = 0;
    for (auto _ : state) {
        if (resizing) resized->SetSizeDelta({36.0f + static_cast<float>(step++ % 10), 56.0f});
        world.Frame(1.0f / 60.0f);
    }
    const auto perFrame = [&](double total) {
        return benchmark::Counter(total / static_cast<double>(state.iterations()));
    };
    state.counters["allocs/frame"] =
        perFrame(static_cast<double>(BenchAllocations::count.load() - before));
    state.counters["layout/frame"] =
        perFrame(static_cast<double>(RectTransform::LayoutCount() - laidOut));
    state.counters["elements"] = panels * 3;
}

void CanvasFrame(benchmark::State& state) {
    RunCanvasFrames(state, false);
}
BENCHMARK(CanvasFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void CanvasFrameOneResized(benchmark::State& state) {
    RunCanvasFrames(state, true);
}
BENCHMARK(CanvasFrameOneResized)->Arg(200)->Unit(benchmark::kMicrosecond);

void VirtualInputReads(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    World world;
    world.AddSystem<InputSystem>(true);
    const char* axes[] = {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R"};
    const char* buttons[] = {"Reset",  "Aim", "Fire",  "Crouch",    "Walk", "Jump",
                             "Sprint", "Jab", "Cross", "ShootRope", "Fly",  "Action"};
    for (const char* a : axes) VirtualInput::CreateAxis(a, true);
    for (const char* b : buttons) VirtualInput::SetButtonUp(b);
    world.RunFrames(2);
    float sum = 0.0f;
    for (auto _ : state) {
        for (const char* a : axes) sum += VirtualInput::GetAxis(a);
        for (const char* b : buttons) sum += VirtualInput::GetButton(b) ? 1.0f : 0.0f;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(VirtualInputReads);

}  // namespace

BENCHMARK_MAIN();
