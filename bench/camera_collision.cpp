// The camera collision's share of a frame in the game scene's test area: the head probe, the
// cast of each algorithm (the cone with its default three rays and with all ten) and the
// occluder fading, with the view sliding along the path past the wall and the glass; and a whole
// frame of the on-foot rig following the stand-in runner there. None may allocate once warm.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationWatch.h"
#include "content/Content.h"
#include "content/scenes/CameraTestArea.h"
#include "content/scenes/GameCamera.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/camera/config/CameraConfigs.h"

using namespace Engine;
using namespace Game::Character;
using BenchAllocations::AllocationWatch;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The test area with a camera, its collision and the fading, and nothing else.
struct CollisionScene {
    World world;
    Game::Character::Collision::CameraCollision* collision = nullptr;
    CollisionConfig* config = nullptr;
    TransparencyManager* fading = nullptr;

    explicit CollisionScene(const char* algorithm, float segments) {
        Debug::SetConsoleEnabled(false);
        world.AddSystem<PhysicsWorld>();
        Content::Scenes::AddCameraTestArea();
        SceneObject* view = SceneObject::Create("Camera");
        view->AddComponent<Camera>();
        config = view->AddComponent<CollisionConfig>();
        config->SetSelection("Default", "CollisionAlgorithm", std::string_view(algorithm));
        config->SetFloat("Default", "ConeSegments", segments);
        collision = view->AddComponent<Game::Character::Collision::CameraCollision>();
        fading = TransparencyManager::Instance();
        world.RunFrames(30, Frame);
    }

    // One frame's collision work with the body at x on the path: the mode's hand-off, then the
    // fading's step.
    void Step(float x) {
        const Vector3 feet = Content::Scenes::CameraTestPathStart + Vector3(x, 0.0f, 0.0f);
        const Vector3 look = feet + Vector3(0.0f, 1.5f, 0.0f);
        float fraction = 0.0f, open = 0.0f;
        collision->ProcessCollision(look, feet + Vector3(0.0f, 1.6f, 0.0f),
                                    Vec3::Normalize({0.0f, -0.17f, 1.0f}), 3.0f, fraction, open);
        fading->Update();
        benchmark::DoNotOptimize(open);
    }
};

void CollisionFrame(benchmark::State& state, const char* algorithm, float segments) {
    CollisionScene scene(algorithm, segments);
    // Every place on the path once, so that every object the casts meet has been listed.
    for (float x = 0.0f; x < 28.0f; x += 0.05f) scene.Step(x);
    AllocationWatch watch(state);
    float x = 0.0f;
    for (auto _ : state) {
        scene.Step(x);
        x = x > 28.0f ? 0.0f : x + 0.05f;
    }
    watch.Report();
}
BENCHMARK_CAPTURE(CollisionFrame, Simple, "Simple", 3.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CollisionFrame, Spherical, "Spherical", 3.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CollisionFrame, Cone3, "Volumetric", 3.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CollisionFrame, Cone10, "Volumetric", 10.0f)->Unit(benchmark::kMicrosecond);

// The scene loaded headless with the runner a lap along the path, so that the fading has met
// the glass and the event volume has run.
void RunnerOnALap(World& world, const char* scene) {
    Debug::SetConsoleEnabled(false);
    Content::RegisterAll();
    SceneManager::RegisterScene("CameraBenchArea", [](Scene&) {
        Content::Scenes::AddGameCamera({0.66f, 0.74f, 0.84f, 1.0f});
        Content::Scenes::AddCameraTestArea();
    });
    Content::InstallSystems(world, true);
    SceneManager::LoadScene(scene);
    world.RunFrames(120, Frame);
    Content::Scenes::AddCameraTestRunner(2.0f);
    world.RunFrames(60 * 30, Frame);
}

// A whole headless frame of a scene with just the game's camera rig and the test area, the
// on-foot view following the runner: input, the mode's steps with the collision, the fading, the
// physics step and the runner.
void OnFootFrame(benchmark::State& state) {
    World world;
    RunnerOnALap(world, "CameraBenchArea");
    AllocationWatch watch(state);
    for (auto _ : state) world.Frame(Frame);
    watch.Report();
}
BENCHMARK(OnFootFrame)->Unit(benchmark::kMicrosecond);

// The same in the whole game scene, for scale; its other parts are not held to allocating
// nothing here.
void OnFootGameFrame(benchmark::State& state) {
    World world;
    RunnerOnALap(world, "Game");
    for (auto _ : state) world.Frame(Frame);
}
BENCHMARK(OnFootGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
