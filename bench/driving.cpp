// Driving: the frame of one car driven at full throttle round a curve at half lock, with its
// controller, its four wheels and the chase camera following it; and the frame of twenty police
// cars on their autopilots chasing the hero round a wide circle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/AllocationWatch.h"
#include "bench/BodyStreet.h"
#include "content/Content.h"
#include "content/scenes/GameDrivers.h"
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
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/input/ThirdPersonInput.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleStatus.h"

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

// [Units: metres] the hero's circle, and where the chase starts: a wider ring round it.
constexpr float HeroCircle = 60.0f;
constexpr float StartRing = 120.0f;

void BM_TwentyCarsOnAutopilotFrame(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    Time::SetFixedDeltaTime(0.02f);
    Content::RegisterAll();
    World world;
    world.AddSystem<PhysicsWorld>();
    BenchScenes::BodyStreet(600.0f);
    SceneObject::Create("PointSounds")->AddComponent<Game::GlobalComponent::PointSoundManager>();
    // The chased hero: a floating body the autopilots aim at, led round by hand at his speed. His
    // own steps and the interaction service's stay off; only who he is and where he is count here.
    SceneObject* heroObject = SceneObject::Create("Hero");
    heroObject->SetTag("Player");
    auto* hero = heroObject->AddComponent<Game::Character::CharacterController::Player>();
    auto* heroBody = heroObject->AddComponent<Rigidbody>();
    heroBody->SetUseGravity(false);
    heroBody->SetConstraints(FreezeRotation);
    heroObject->GetTransform().SetPosition({HeroCircle, 1.0f, 0.0f});
    auto* interactions = SceneObject::Create("PlayerInteractions")
                             ->AddComponent<Game::Character::PlayerInteractionsManager>();
    hero->Initialization(true);
    Game::Character::CharacterController::PlayerManager::Instance()->Player = hero;
    hero->SetEnabled(false);
    interactions->SetEnabled(false);

    PoolManager& pool = PoolManager::Instance();
    pool.InitPoolingPrefab(*Template::Get(Content::Scenes::PoliceCarTemplate), 20);
    pool.InitPoolingPrefab(*Template::Get(Content::Scenes::PoliceAutopilotTemplate), 20);
    // They crash into each other: what a crash leaves is pooled up front, as a level would.
    if (const auto* status = Template::Get(Content::Scenes::PoliceCarTemplate)
                                 ->GetComponentInChildren<Game::Vehicle::VehicleStatus>(true)) {
        for (const auto& smoke : status->CarSmokes)
            if (smoke.SmokeParticle) pool.InitPoolingPrefab(*smoke.SmokeParticle.Get(), 20);
        for (const auto& left : {status->DestroyReplace, status->Explosion})
            if (left) pool.InitPoolingPrefab(*left.Get(), 20);
    }
    std::vector<Game::Vehicle::DrivableVehicle*> cars;
    std::vector<Game::Vehicle::Autopilot*> pilots;
    auto placeAll = [&] {
        for (size_t i = 0; i < cars.size(); ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(cars.size());
            const Vector3 at{StartRing * std::cos(a), 0.5f, StartRing * std::sin(a)};
            Rigidbody* body = cars[i]->MainRigidbody();
            // Facing the middle.
            const Quaternion facing = Quat::LookRotation(-glm::normalize(at * Vector3(1, 0, 1)));
            body->SetPosition(at);
            body->SetRotation(facing);
            cars[i]->GetTransform().SetPositionAndRotation(at, facing);
            body->SetVelocity(Vec3::Zero);
            body->SetAngularVelocity(Vec3::Zero);
        }
    };
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = pool.GetFromPool(*Template::Get(Content::Scenes::PoliceCarTemplate));
        cars.push_back(o->GetComponent<Game::Vehicle::DrivableVehicle>());
    }
    placeAll();
    for (auto* car : cars) pilots.push_back(Content::Scenes::StartChase(*car));
    float t = 0.0f;
    // 15 m/s round the circle.
    auto lead = [&] {
        t += 0.02f * 15.0f / HeroCircle;
        heroBody->SetVelocity(15.0f * Vector3(-std::sin(t), 0.0f, std::cos(t)));
    };
    for (int i = 0; i < 300; ++i) {
        lead();
        world.RunFrames(1, 0.02f);
    }
    // Every 0.5 s each car's five sensors take their length from its speed, resized where they
    // stand, which allocates nothing. Counted but not failed: the cars crash into each other, and
    // a car's first smoke of each stage (and its particles' first buffer) still allocates.
    BenchAllocations::count = 0;
    BenchAllocations::counting = true;
    int frames = 0;
    double speeds = 0.0;
    for (auto _ : state) {
        lead();
        world.RunFrames(1, 0.02f);
        state.PauseTiming();
        BenchAllocations::counting = false;
        for (auto* car : cars) speeds += glm::length(car->MainRigidbody()->Velocity());
        // Every 20 s the chase starts again from the ring, before they have all piled up.
        if (++frames % 1000 == 0) {
            placeAll();
            for (size_t i = 0; i < cars.size(); ++i)
                pilots[i]->InitChase(*cars[i]->MainRigidbody());
        }
        BenchAllocations::counting = true;
        state.ResumeTiming();
    }
    BenchAllocations::counting = false;
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(BenchAllocations::count.load()), benchmark::Counter::kAvgIterations);
    state.counters["mean km/h"] = benchmark::Counter(
        speeds * 3.6 / static_cast<double>(cars.size()), benchmark::Counter::kAvgIterations);
    int working = 0;
    for (auto* pilot : pilots) working += pilot && pilot->IsWorking();
    state.counters["working"] = working;
}
BENCHMARK(BM_TwentyCarsOnAutopilotFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
