// The physics hot paths in a city-like scene: one simulation step with 100 walking capsule
// characters, 40 driving cars and 500 static boxes, and batches of 1,000 ray casts, long ones
// every way and short ones straight down.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CarBodyBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

using namespace Engine;

namespace {

// The scene shared by the three benchmarks. Each run builds its own, so bodies moved by one run do
// not affect the next.
struct CityScene {
    World world;
    // Initialised from world, so it must stay declared after it.
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    std::vector<Rigidbody*> walkers;
    std::vector<CarBody> cars;
    float clock = 0.0f;

    CityScene() {
        Debug::SetConsoleEnabled(false);
        auto* ground = SceneObject::Create("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({600, 1, 600});
        // Buildings on a grid of 25 by 20 blocks, streets between them.
        for (int i = 0; i < 500; ++i) {
            // Centres are 20 m apart, from -240 to 240 in x and -190 to 190 in z. With 12 m wide
            // boxes that leaves streets of 8 m.
            int gx = i % 25, gz = i / 25;
            auto* b = SceneObject::Create("Building");
            // Heights cycle through 6, 14, 22, 10 and 18 m: for i = 1, 7 % 5 = 2 gives 14. Placing
            // the centre at half the height rests the box on the ground's top at y = 0.
            float height = 6.0f + static_cast<float>((i * 7) % 5) * 4.0f;
            b->GetTransform().SetPosition(
                {gx * 20.0f - 240.0f, height * 0.5f, gz * 20.0f - 190.0f});
            b->AddComponent<BoxCollider>()->SetSize({12, height, 12});
        }
        // People on the pavements, cars in the streets.
        for (int i = 0; i < 100; ++i) {
            // A walker starts 8 m from a building's centre in x and z, which is 2 m clear of its
            // walls.
            auto* o = SceneObject::Create("Walker");
            o->GetTransform().SetPosition(
                {(i % 25) * 20.0f - 232.0f, 0.0f, (i / 25) * 20.0f - 182.0f});
            auto* c = o->AddComponent<CapsuleCollider>();
            c->SetRadius(0.3f);
            c->SetHeight(1.8f);
            // Half the height as centre puts the capsule's lower end at the object's origin, so a
            // position with y = 0 stands on the ground.
            c->SetCenter({0, 0.9f, 0});
            auto* rb = o->AddComponent<Rigidbody>();
            rb->SetMass(70.0f);
            // Without these two constraints the capsule could tip over; turning about the vertical
            // axis stays free.
            rb->SetConstraints(FreezeRotationX | FreezeRotationZ);
            walkers.push_back(rb);
        }
        for (int i = 0; i < 40; ++i) {
            auto* o = SceneObject::Create("Car");
            // In x the cars start in the middle of a street: -150 lies between the buildings at
            // -160 and -140, and steps of 40 keep that offset.
            o->GetTransform().SetPosition(
                {(i % 8) * 40.0f - 150.0f, 0.3f, (i / 8) * 40.0f - 200.0f});
            CarBody car = CarBodyBuilder::Build(*o);
            // Torque and steering are set once here. Step drives only the walkers, so the cars
            // keep these inputs for the whole run.
            car.RearLeft()->SetMotorTorque(400.0f);
            car.RearRight()->SetMotorTorque(400.0f);
            car.FrontLeft()->SetSteerAngle(10.0f);
            car.FrontRight()->SetSteerAngle(10.0f);
            cars.push_back(car);
        }
        // 100 steps of 0.02 s give the scene two seconds to settle before any benchmark uses it.
        for (int i = 0; i < 100; ++i) Step();
    }

    // What the game does every fixed step: walkers steer by velocity, then the simulation.
    void Step() {
        clock += 0.02f;
        for (size_t i = 0; i < walkers.size(); ++i) {
            // The heading turns by half a radian per second, so a walker goes round in about 12.6
            // s, and adding i sends neighbours different ways. Speed along the ground is 1.5 in
            // any heading. The vertical velocity is passed through, or each step would cancel the
            // fall that gravity built up.
            float a = clock * 0.5f + static_cast<float>(i);
            Vector3 v = walkers[i]->Velocity();
            walkers[i]->SetVelocity({std::cos(a) * 1.5f, v.y, std::sin(a) * 1.5f});
        }
        physics.OnFixedStep();
    }
};

void PhysicsStepCity(benchmark::State& state) {
    CityScene city;
    // The constructor's steps ran before this setting, so 50 more follow with the chosen count.
    // The allocation count is read only after them, which keeps warm-up allocations out of
    // allocs/step.
    city.physics.SetSubSteps(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) city.Step();
    long before = BenchAllocations::count.load();
    long steps = 0;
    for (auto _ : state) {
        city.Step();
        ++steps;
    }
    state.counters["awake"] = static_cast<double>(city.physics.AwakeBodyCount());
    state.counters["allocs/step"] =
        static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(steps);
}
BENCHMARK(PhysicsStepCity)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void RaycastsCity1000(benchmark::State& state) {
    CityScene city;
    // A fixed seed, and braces that evaluate their arguments from left to right, give the same
    // rays in every run. The scene is not stepped after its constructor, so each pass meets the
    // same bodies.
    Random::InitState(7);
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        Vector3 origin{Random::Range(-250.0f, 250.0f), Random::Range(0.5f, 30.0f),
                       Random::Range(-200.0f, 200.0f)};
        Vector3 direction{Random::Range(-1.0f, 1.0f), Random::Range(-0.5f, 0.1f),
                          Random::Range(-1.0f, 1.0f)};
        rays.emplace_back(origin, direction);
    }
    int hits = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter reports the hits of one pass over 1,000 rays and does
        // not grow with the iteration count.
        hits = 0;
        for (const Ray& r : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(r, hit, 200.0f);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(RaycastsCity1000)->Unit(benchmark::kMillisecond);

// The checks characters make every step: short rays straight down onto the ground and the
// roofs, all the hits of each, triggers included.
void RaycastsDownCity1000(benchmark::State& state) {
    CityScene city;
    Random::InitState(11);
    std::vector<Vector3> origins;
    // Origins reach 4 m above the tallest roof at 22 m. A 3 m ray meets that roof from up to 25 m,
    // and over open street it meets the ground only from 3 m or lower.
    for (int i = 0; i < 1000; ++i)
        origins.push_back({Random::Range(-250.0f, 250.0f), Random::Range(0.2f, 26.0f),
                           Random::Range(-200.0f, 200.0f)});
    // One buffer with room for ten hits serves all the rays, so no result storage is allocated
    // while timing. Every hit is added up, so the total may exceed the number of rays.
    std::vector<RaycastHit> found(10);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Vector3& o : origins)
            hits += Physics::RaycastNonAlloc(Ray(o, Vec3::Down), found, 3.0f,
                                             Physics::DefaultRaycastLayers,
                                             QueryTriggerInteraction::Collide);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(RaycastsDownCity1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
