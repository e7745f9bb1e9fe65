// The per-frame paths of the view and the input: the input hub's frame update with the game
// preset, the parameter store's glide (with a switch every half second), and a whole rig frame
// with its start mode, still and while blending. None may allocate once warm.
#include <benchmark/benchmark.h>

#include "bench/AllocationWatch.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/camera/modes/EmptyCameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/input/ThirdPersonInput.h"

using namespace Engine;
using namespace Game::Character;
using BenchAllocations::AllocationWatch;

namespace {

constexpr float Frame = 1.0f / 60.0f;

SceneObject* Child(SceneObject& parent, const char* name) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent.GetTransform(), false);
    return o;
}

// The game scene's rig: the hub with the game preset, the empty start mode, the rig and its
// camera; a widget holds the move axes, as a touch joystick would.
struct RigScene {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>(true);
    Game::Character::Input::InputManager* hub = nullptr;
    Modes::EmptyCameraMode* start = nullptr;
    Modes::EmptyCameraMode* other = nullptr;
    CameraManager* rig = nullptr;

    RigScene() {
        Debug::SetConsoleEnabled(false);
        SceneObject* root = SceneObject::Create("GameCamera");
        SceneObject* hubObject = Child(*root, "CameraInput");
        hubObject->AddComponent<Game::Character::Input::ThirdPersonInput>();
        hub = hubObject->AddComponent<Game::Character::Input::InputManager>();
        SceneObject* mode = Child(*root, "EmptyCamera");
        mode->AddComponent<EmptyConfig>();
        start = mode->AddComponent<Modes::EmptyCameraMode>();
        // A second view the rig is handed directly, as the shop hands its own.
        SceneObject* second = SceneObject::Create("OtherCamera");
        second->AddComponent<EmptyConfig>();
        other = second->AddComponent<Modes::EmptyCameraMode>();
        other->GetTransform().SetPosition({0, 50, 0});
        SceneObject* rigObject = Child(*root, "Camera");
        rigObject->SetActive(false);
        rigObject->AddComponent<Camera>();
        rig = rigObject->AddComponent<CameraManager>();
        rig->ActivateModeOnStart = start;
        rig->CameraTarget = &SceneObject::Create("Hero")->GetTransform();
        rigObject->SetActive(true);
        VirtualInput::CreateAxis("Horizontal");
        VirtualInput::CreateAxis("Vertical");
        VirtualInput::SetAxis("Vertical", 1.0f);
        world.RunFrames(30, Frame);
    }
};

void InputHubFrame(benchmark::State& state) {
    RigScene scene;
    AllocationWatch watch(state);
    for (auto _ : state) scene.hub->GameUpdate();
    watch.Report();
    benchmark::DoNotOptimize(scene.hub->GetInput(Game::Character::Input::InputType::Move));
}
BENCHMARK(InputHubFrame);

// The on-foot store, the largest of the game: 12 sets of 13 keys.
void ConfigGlide(benchmark::State& state) {
    World world;
    Debug::SetConsoleEnabled(false);
    auto* config = SceneObject::Create("Config")->AddComponent<ThirdPersonConfigBIG>();
    const char* modes[] = {"Aim", "Default", "SuperFlyNearWalls", "Default"};
    // Every switch once, so that each mode name has had its text made.
    for (const char* m : modes) config->SetCameraMode(m);
    AllocationWatch watch(state);
    int step = 0;
    for (auto _ : state) {
        if (step++ % 30 == 0) config->SetCameraMode(modes[(step / 30) % 4]);
        config->Step(Frame);
    }
    watch.Report();
    benchmark::DoNotOptimize(config->GetFloat("FOV"));
}
BENCHMARK(ConfigGlide);

// One rendered frame of the world with the rig: the hub, the mode's frame step, the placement.
void RigFrame(benchmark::State& state) {
    RigScene scene;
    AllocationWatch watch(state);
    for (auto _ : state) scene.world.Frame(Frame);
    watch.Report();
}
BENCHMARK(RigFrame)->Unit(benchmark::kMicrosecond);

// The same while the view blends from one mode to the other, switching every second. The
// switch itself (the platform activating the mode's object) is not a frame's work.
void RigFrameBlending(benchmark::State& state) {
    RigScene scene;
    AllocationWatch watch(state);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            watch.Pause();
            scene.rig->SetMode(scene.rig->GetCurrentCameraMode() == scene.start ? scene.other
                                                                                : scene.start);
            watch.Resume();
        }
        scene.world.Frame(Frame);
    }
    watch.Report();
    benchmark::DoNotOptimize(scene.rig->InTransition());
}
BENCHMARK(RigFrameBlending)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
