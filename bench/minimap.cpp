// Frames of the mini map under software GL (SDL's offscreen driver with EGL): the map camera
// draws the city's picture, 40 marks and a route into its 256-pixel texture only when the view
// moved by more than a pixel (0.94 m), so the cost of a frame follows the hero's speed: standing,
// running (7 m/s), driving (25 m/s), and a redraw forced every frame. The window is tiny, so
// the frame is the map's own cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/city/CityMapPicture.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/traffic/MiniMap.h"
#include "game/traffic/gps/AdvancedGPSRenderer.h"
#include "game/traffic/map/MarkForMiniMap.h"
#include "game/traffic/map/WorldSpaceForMiniMap.h"

using namespace Engine;

namespace {

Window& SharedWindow() {
    static std::unique_ptr<Window> window = [] {
        WindowSettings s;
        s.Title = "mini map benchmark";
        s.Offscreen = true;
        s.Resizable = false;
        // The screen itself is not what is timed: a small one costs nothing to clear.
        s.Width = s.Height = 64;
        s.VSync = false;
        return std::make_unique<Window>(s);
    }();
    return *window;
}

// A city of 20 by 20 blocks on a 2 km square.
Content::City::CityData City() {
    Content::City::CityData c;
    c.land = {{-1000.0f, -1000.0f}, {1000.0f, 1000.0f}};
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            const Vector2 at{-950.0f + i * 100.0f, -950.0f + j * 100.0f};
            c.blocks.push_back({{at - Vector2{40.0f}, at + Vector2{40.0f}}});
            c.buildings.push_back({at, Vector2{30.0f}, 20.0f, 5, 0});
        }
    return c;
}

SceneObject* BuildMap() {
    SceneObject* s = SceneObject::Create("WorldSpace");
    s->GetTransform().SetPosition({0.0f, -26.0f, 0.0f});
    s->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* space = s->AddComponent<WorldSpaceForMiniMap>();
    space->Size = {2400.0f, 2400.0f};
    SceneObject* hero = SceneObject::Create("Hero");

    SceneObject* rig = SceneObject::Create("MiniMap");
    rig->SetActive(false);
    SceneObject* view = SceneObject::Create("MapCamera");
    view->GetTransform().SetParent(&rig->GetTransform(), false);
    view->GetTransform().SetLocalPosition({0.0f, 40.0f, 0.0f});
    view->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* camera = view->AddComponent<Camera>();
    camera->Orthographic = true;
    camera->FarClipPlane = 100.0f;
    camera->ClearFlags = CameraClearFlags::SolidColor;
    camera->TargetTexture = std::make_shared<RenderTexture>(256, 256);
    auto* map = rig->AddComponent<MiniMap>();
    map->MiniMapCamera = camera;
    map->WorldSpace = space;
    map->Target = hero;
    const Content::City::CityData city = City();
    map->MapTexture = Content::City::PaintCityMap(city, {{-1200.0f, -1200.0f}, {1200.0f, 1200.0f}});
    rig->SetActive(true);

    auto dot = Sprite::Create(Texture2D::White(), {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f / 0.3f);
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = SceneObject::Create("Marked");
        o->SetActive(false);
        o->GetTransform().SetPosition({-200.0f + 10.0f * i, 0.0f, (i % 7) * 30.0f - 90.0f});
        auto* mark = o->AddComponent<MarkForMiniMap>();
        mark->IconImage = dot;
        mark->ArrowImage = dot;
        o->SetActive(true);
    }
    SceneObject* route = SceneObject::Create("Route");
    route->SetLayer(MarkForMiniMap::MMLayer);
    route->AddComponent<MeshFilter>();
    route->AddComponent<MeshRenderer>();
    auto* ribbon = route->AddComponent<Game::GPS::AdvancedGPSRenderer>();
    ribbon->Y = -25.5f;
    ribbon->Material = Material::Create("Unlit/Color");
    std::vector<Vector3> path;
    for (int i = 0; i < 30; ++i) path.push_back({(i % 2) * 50.0f, 0.0f, i * 40.0f - 600.0f});
    ribbon->SetPositions(&path);
    return hero;
}

void MiniMapFrame(benchmark::State& state) {
    Window& window = SharedWindow();
    if (!window.IsOpen()) {
        state.SkipWithError(("no GL context: " + window.Error()).c_str());
        return;
    }
    Debug::SetConsoleEnabled(false);
    const std::string saved = LayerTable::Names()[MarkForMiniMap::MMLayer];
    LayerTable::SetName(MarkForMiniMap::MMLayer, MiniMap::MiniMapLayerName);
    {
        World world;
        RenderSystem& render = world.AddSystem<RenderSystem>(&window);
        render.SetPresentEnabled(false);
        SceneObject* hero = BuildMap();
        for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60.0f);  // uploads and shader builds
        MiniMap* map = MiniMap::Instance();
        const int speed = static_cast<int>(state.range(0));  // [Units: m/s], -1 a forced redraw
        const int before = map->Redraws();
        float x = 0.0f;
        for (auto _ : state) {
            if (speed > 0) hero->GetTransform().SetPosition({x += speed / 60.0f, 0.0f, 0.0f});
            if (speed < 0) map->SetDirty();
            world.Frame(1.0f / 60.0f);
            render.Finish();
        }
        state.counters["redraws per frame"] =
            static_cast<double>(map->Redraws() - before) /
            static_cast<double>(std::max<int64_t>(1, state.iterations()));
        state.counters["draws"] = render.Stats().DrawCalls;
    }
    LayerTable::SetName(MarkForMiniMap::MMLayer, saved);
}
BENCHMARK(MiniMapFrame)
    ->ArgName("speed")
    ->Arg(0)
    ->Arg(7)
    ->Arg(25)
    ->Arg(-1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
