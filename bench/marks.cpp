// The screen marks' per-frame cost: the quest's mark with its distance label and 49 task marks
// around the camera, which turns and moves every frame, so that every mark is projected anew and
// the label changes its metres every frame. Once the marks' own pass (the manager's projection
// and hiding, the label, the blink), once the whole headless frame with the canvas's layout and
// draw list. Heap allocations are counted: the marks' pass must make none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationWatch.h"
#include "content/Content.h"
#include "content/scenes/GameHud.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/controls/marks/UIMarkManager.h"
#include "game/controls/marks/UIMarkView.h"

using namespace Engine;

namespace {

constexpr int DynamicMarks = 49;

struct MarksWorld {
    World world;
    UISystem& ui = world.AddSystem<UISystem>(true);
    Camera* camera = nullptr;
    UIMarkManager* marks = nullptr;
    UIMarkView* quest = nullptr;
    std::vector<UIMarkManager::Mark> taskMarks;
    int frame = 0;

    MarksWorld() {
        Debug::SetConsoleEnabled(false);
        Screen::SetSize(1280, 720);
        Content::RegisterAll();
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        Canvas* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->ReferenceResolution = {1920, 1080};
        canvas->MatchWidthOrHeight = 1.0f;

        SceneObject* root = SceneObject::Create("Marks");
        root->AddComponent<RectTransform>()->SetParent(&canvas->GetTransform(), false);
        root->SetActive(false);
        marks = root->AddComponent<UIMarkManager>();
        marks->m_Camera = camera;
        marks->m_MarksData = Content::Scenes::LoadMarkList(Content::DataFile("marks.json"));
        marks->m_MarkParent = &root->GetTransform();
        marks->m_UIMarkSimplePrefab = Template::Get(Content::Scenes::MarkIconTemplate);

        SceneObject* icon = SceneObject::Create("QuestMark");
        icon->AddComponent<RectTransform>()->SetParent(&root->GetTransform(), false);
        icon->AddComponent<Image>();
        icon->AddComponent<CanvasGroup>();
        quest = icon->AddComponent<UIMarkView>();
        SceneObject* label = SceneObject::Create("Distance");
        label->AddComponent<RectTransform>()->SetParent(&icon->GetTransform(), false);
        quest->m_DistanceLabel = label->AddComponent<Text>();
        quest->m_ColorB = {1, 0.9f, 0.5f, 1};
        quest->m_Curve = AnimationCurve({{0, 0}, {0.6f, 1}}, WrapMode::PingPong);
        marks->m_StaticMark = std::make_shared<MarkContainer>(
            quest, Target({0, 0, 60}), *marks->m_MarksData->GetMarkByType("Quest"));
        root->SetActive(true);

        // Task marks all around: some in view, some behind, some too near to show.
        const char* kinds[] = {"Kill", "Pickup", "Enter", "Use"};
        for (int i = 0; i < DynamicMarks; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / DynamicMarks;
            const float r = 1.5f + static_cast<float>(i % 7) * 9.0f;
            taskMarks.push_back(marks->AddDinamicMark(
                Target({r * std::sin(a), 1.0f, r * std::cos(a)}), kinds[i % 4]));
        }
        world.RunFrames(10);
    }
    static Transform* Target(const Vector3& at) {
        SceneObject* o = SceneObject::Create("Target");
        o->GetTransform().SetPosition(at);
        return &o->GetTransform();
    }
    // The camera turns and steps forward and back: every mark moves, the label's metres change.
    void MoveCamera() {
        ++frame;
        camera->GetTransform().SetPositionAndRotation(
            {0, 2, static_cast<float>(frame % 40)},
            Quat::Euler(0, static_cast<float>(frame % 360), 0));
    }
};

void MarksPass(benchmark::State& state) {
    MarksWorld w;
    BenchAllocations::AllocationWatch allocations(state);
    for (auto _ : state) {
        w.MoveCamera();
        w.marks->LateUpdate();
        w.quest->Update();
    }
    allocations.Report();
    state.counters["marks"] = 1 + DynamicMarks;
}
BENCHMARK(MarksPass)->Unit(benchmark::kMicrosecond);

void MarksWholeFrame(benchmark::State& state) {
    MarksWorld w;
    const long before = BenchAllocations::count.load();
    for (auto _ : state) {
        w.MoveCamera();
        w.world.Frame(1.0f / 60.0f);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(BenchAllocations::count.load() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(MarksWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
