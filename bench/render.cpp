// Frame time of a city block of 2,000 boxes at 1280 x 720 under software GL (SDL's offscreen
// driver with EGL), drawn as instanced batches and as one draw per box, in one run.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

using namespace Engine;

namespace {

// Created on first use and kept until the process ends, so repeated runs reuse one GL context. The
// window is returned even when opening failed; callers must check IsOpen.
Window& SharedWindow() {
    static std::unique_ptr<Window> window = [] {
        WindowSettings s;
        s.Title = "render benchmark";
        s.Offscreen = true;
        s.Resizable = false;
        return std::make_unique<Window>(s);
    }();
    return *window;
}

// Objects are created without naming a world, so a World must exist before this is called. The
// render settings are static, hence the reset before the fog is set.
void BuildBlock() {
    RenderSettings::Reset();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogStartDistance(60.0f);
    RenderSettings::SetFogEndDistance(250.0f);
    // All 2,000 boxes share this material and one cube mesh, and their colours come from property
    // blocks. Giving each box its own material would take away what lets them be drawn as
    // instanced batches.
    auto shared = Material::Create("Standard");
    auto ground = SceneObject::Create("ground");
    ground->GetTransform().SetPosition({0, -0.5f, 60});
    ground->GetTransform().SetLocalScale({200, 1, 200});
    ground->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard"));
    for (int i = 0; i < 2000; ++i) {
        // 50 columns by 40 rows, 3 m apart with boxes 2 m wide, covering x from -75 to 72 and z
        // from 5 to 122.
        int gx = i % 50, gz = i / 50;
        // Heights are whole numbers from 1 to 13; i = 1 gives 7919 % 13 = 2 and so a height of 3.
        float height = 1.0f + static_cast<float>((i * 7919) % 13);
        SceneObject* o = SceneObject::Create("building");
        o->GetTransform().SetPosition({gx * 3.0f - 75.0f, height * 0.5f, gz * 3.0f + 5.0f});
        o->GetTransform().SetLocalScale({2.0f, height, 2.0f});
        o->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        MaterialPropertyBlock block;
        // The three cycles of 7, 5 and 3 repeat together only after 105 boxes, and no channel goes
        // above 0.9.
        block.SetColor("_Color", Color(0.3f + 0.1f * (i % 7), 0.3f + 0.1f * (i % 5),
                                       0.3f + 0.1f * (i % 3), 1));
        r->SetPropertyBlock(block);
    }
    SceneObject* sun = SceneObject::Create("sun");
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->Type = LightType::Directional;
    SceneObject* cam = SceneObject::Create("camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 25, -20});
    cam->GetTransform().LookAt(Vector3{0, 0, 50});
    cam->AddComponent<Camera>()->FarClipPlane = 400.0f;
}

void FrameOf2000Boxes(benchmark::State& state) {
    Window& window = SharedWindow();
    // Checked before the world and its render system are made, so a machine without a GL context
    // reports an error for this benchmark and goes on.
    if (!window.IsOpen()) {
        state.SkipWithError(("no GL context: " + window.Error()).c_str());
        return;
    }
    Debug::SetConsoleEnabled(false);
    World world;
    RenderSystem& render = world.AddSystem<RenderSystem>(&window);
    render.SetInstancing(state.range(0) != 0);
    BuildBlock();
    for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60.0f);  // uploads and shader builds
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        // Inside the loop so that the time spent finishing the frame counts towards it.
        render.Finish();
    }
    const RenderStats& s = render.Stats();
    state.counters["draws"] = s.DrawCalls;
    state.counters["boxes drawn"] = s.Considered - s.Culled;
    // The rate divides the iterations by the elapsed time, which UseRealTime below makes
    // wall-clock time and not the CPU time of this thread.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FrameOf2000Boxes)
    ->ArgName("instanced")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
