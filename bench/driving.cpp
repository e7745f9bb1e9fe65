// Driving: the frame of one car driven at full throttle round a curve at half lock, with its
// controller, its four wheels and the chase camera following it.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/AllocationWatch.h"
#include "bench/BodyStreet.h"
#include "content/Content.h"
#include "content/scenes/GameDriving.h"
#include "content/scenes/GameVehicles.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/config/CameraConfigs.h"
#include "game/camera/modes/VehicleCameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/input/ThirdPersonInput.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/DrivableCar.h"

using namespace Engine;
using BenchAllocations::AllocationWatch;

namespace {

void BM_OneDrivenCarWithItsCameraFrame(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    Time::SetFixedDeltaTime(0.02f);
    Content::RegisterAll();
    World world;
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<InputSystem>(true);
    BenchScenes::BodyStreet(400.0f);

    // The point sounds of the gear changes.
    SceneObject::Create("PointSounds")->AddComponent<Game::GlobalComponent::PointSoundManager>();
    SceneObject* hub = SceneObject::Create("CameraInput");
    hub->AddComponent<Game::Character::Input::ThirdPersonInput>();
    hub->AddComponent<Game::Character::Input::InputManager>();
    SceneObject* modeObject = SceneObject::Create("VehicleCamera");
    modeObject->AddComponent<Game::Character::CarConfig>();
    auto* chase = modeObject->AddComponent<Game::Character::Modes::VehicleCameraMode>();
    SceneObject* view = SceneObject::Create("Camera");
    view->SetActive(false);
    view->AddComponent<Camera>();
    auto* rig = view->AddComponent<CameraManager>();
    view->SetActive(true);
    // The ride switches the rig to it.
    rig->RegisterMode(*chase);

    PoolManager& pool = PoolManager::Instance();
    SceneObject* carObject = pool.GetFromPool(*Template::Get(Content::Scenes::CarTemplate),
                                              {0.0f, 0.0f, 0.0f}, Quat::Identity);
    auto* car = carObject->GetComponent<Game::Vehicle::DrivableCar>();
    auto* ride = pool.GetFromPool<Game::Vehicle::CarController>(
        *Template::Get(Content::Scenes::CarRideTemplate));
    ride->GetTransform().SetParent(&car->GetTransform(), false);
    car->controller = ride;
    ride->Init(*car);
    VirtualInput::CreateAxis(Game::Vehicle::CarController::ThrottleAxeName);
    VirtualInput::CreateAxis(Game::Vehicle::CarController::SteerAxeName);
    VirtualInput::SetAxis(Game::Vehicle::CarController::ThrottleAxeName, 1.0f);
    VirtualInput::SetAxis(Game::Vehicle::CarController::SteerAxeName, 0.5f);
    // The names the game's bindings give, so no read of an unknown one is reported.
    VirtualInput::CreateAxis("Horizontal_R");
    VirtualInput::CreateAxis("Vertical_R");
    VirtualInput::SetButtonDown(Game::Vehicle::CarController::HandBrakeButtonName);
    VirtualInput::SetButtonUp(Game::Vehicle::CarController::HandBrakeButtonName);
    // Up to speed before timing.
    world.RunFrames(300, 0.02f);
    AllocationWatch watch(state);
    Rigidbody* body = car->MainRigidbody();
    int frames = 0;
    float fastest = 0.0f, slowest = 1e9f;
    for (auto _ : state) {
        world.RunFrames(1, 0.02f);
        fastest = std::max(fastest, ride->Speed());
        slowest = std::min(slowest, ride->Speed());
        // Back to the middle of the street now and then, at speed, so it never leaves it.
        if (++frames % 250 == 0 && body) {
            watch.Pause();
            const Vector3 v = body->Velocity();
            body->SetPosition({0.0f, body->GetTransform().Position().y, 0.0f});
            body->SetVelocity(v);
            watch.Resume();
        }
    }
    watch.Report();
    state.counters["top km/h"] = fastest;
    state.counters["lowest km/h"] = slowest;
}
BENCHMARK(BM_OneDrivenCarWithItsCameraFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
