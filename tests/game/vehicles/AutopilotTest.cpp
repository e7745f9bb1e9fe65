// The autopilot's driving rules: the chase's start at speed, the sensors sized by speed, the
// steering and throttle the sensors allow, full lock for a target behind, the way out of being
// stuck, and the stop that lets the driver out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/CollisionTrigger.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleController.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Vehicle::Autopilot;
using Game::Vehicle::CollisionTrigger;
using Game::Vehicle::DrivableCar;
using Sensor = CollisionTrigger::Sensor;
using Testing::BodyLayers;

constexpr const char* RideTemplate = "AutopilotTestRide";

class AutopilotTest : public Testing::BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        Template::Register(RideTemplate, [](SceneObject& root) {
            root.AddComponent<Game::Vehicle::VehicleController>();
        });
        auto& player = Hero({0.0f, 0.0f, 0.0f});
        heroBody = player.GetSceneObject().AddComponent<Rigidbody>();
        heroBody->SetIsKinematic(true);
    }

    // A car of the given top speed standing at the place, facing along +z, with its model data
    // (2.5 m wide, 2 m high).
    DrivableCar& Car(const Vector3& at, float maxSpeed = 100.0f) {
        auto* o = SceneObject::Create("Car");
        o->SetActive(false);
        o->SetLayer(BodyLayers::BigDynamic);
        o->GetTransform().SetPosition(at);
        o->AddComponent<BoxCollider>()->SetSize({2.0f, 1.5f, 4.0f});
        o->AddComponent<Rigidbody>()->SetMass(1200.0f);
        SceneObject* data = SceneObject::Create("Specific");
        data->GetTransform().SetParent(&o->GetTransform(), false);
        auto* specific = data->AddComponent<Game::Vehicle::VehicleSpecific>();
        auto* car = o->AddComponent<DrivableCar>();
        car->VehicleControllerPrefab = Template::Get(RideTemplate);
        car->VehicleSpecificPrefab = specific;
        car->MaxSpeed = maxSpeed;
        o->SetActive(true);
        return *car;
    }

    // The driver object: the autopilot with its five sensor boxes, and a path agent if asked.
    Autopilot& Pilot(DrivableCar& car, bool withPathAgent = false) {
        auto* o = SceneObject::Create("Autopilot");
        o->SetActive(false);
        o->GetTransform().SetParent(&car.GetTransform(), false);
        SceneObject* triggers = SceneObject::Create("Triggers");
        triggers->GetTransform().SetParent(&o->GetTransform(), false);
        for (Sensor s : {Sensor::Front, Sensor::Right, Sensor::Left, Sensor::RightBlocking,
                         Sensor::LeftBlocking}) {
            SceneObject* box = SceneObject::Create("Sensor");
            box->GetTransform().SetParent(&triggers->GetTransform(), false);
            box->AddComponent<BoxCollider>()->SetIsTrigger(true);
            box->AddComponent<CollisionTrigger>()->SensorType = s;
        }
        auto* pilot = o->AddComponent<Autopilot>();
        pilot->Triggers = triggers;
        if (withPathAgent) {
            SceneObject* navigator = SceneObject::Create("Navigator");
            navigator->GetTransform().SetParent(&o->GetTransform(), false);
            pilot->NavMeshAgent = navigator->AddComponent<NavMeshAgent>();
        }
        o->SetActive(true);
        return *pilot;
    }

    Rigidbody* heroBody = nullptr;
};

// A chasing car comes into the scene at its top speed, at most 100 km/h, and its sensors grow
// with its speed: at a standstill only the 3 m blocking boxes have length.
TEST_F(AutopilotTest, AChaseStartsAtTopSpeedUpToAHundredAndTheSensorsGrowWithSpeed) {
    for (auto [top, expected] : {std::pair{60.0f, 60.0f}, {160.0f, 100.0f}}) {
        SCOPED_TRACE(top);
        DrivableCar& car = Car({0.0f, 5.0f, 100.0f}, top);
        Autopilot& pilot = Pilot(car);
        pilot.InitChase(*car.MainRigidbody());
        EXPECT_NEAR(Vec3::Dot(car.MainRigidbody()->Velocity(), car.GetTransform().Forward()) * 3.6f,
                    expected, 0.01f);
        EXPECT_FLOAT_EQ(pilot.CruiseVelocity(), top);
        EXPECT_FLOAT_EQ(pilot.SensorLength(Sensor::Front), 0.0f) << "sized at a standstill";
        EXPECT_FLOAT_EQ(pilot.SensorLength(Sensor::LeftBlocking), 3.0f);
        EXPECT_FLOAT_EQ(pilot.SensorLength(Sensor::Right), 0.0f);
        // Half a second on, sized by its speed (capped at 50 m/s).
        car.MainRigidbody()->SetUseGravity(false);
        Steps(26);
        const float v = std::min(
            std::fabs(Vec3::Dot(car.MainRigidbody()->Velocity(), car.GetTransform().Forward())),
            50.0f);
        EXPECT_NEAR(pilot.SensorLength(Sensor::Front), v * 0.6f * 2.0f, 0.6f * 2.0f * 1.5f);
        EXPECT_NEAR(pilot.SensorLength(Sensor::RightBlocking), v * 0.6f + 3.0f, 1.5f);
        pilot.DeInit();
        car.GetSceneObject().SetActive(false);
    }
}

// What the sensors make of a speed goal: the throttle eases off behind a car in front, the
// blocking boxes hold the steering to one side, the side boxes steer away by half.
TEST_F(AutopilotTest, TheSensorsShapeTheThrottleAndTheSteering) {
    DrivableCar& car = Car({0.0f, 0.0f, 100.0f});
    car.MainRigidbody()->SetIsKinematic(true);
    Autopilot& pilot = Pilot(car);
    pilot.InitChase(*car.MainRigidbody());
    Steps(1);
    BoxCollider& other =
        *Box("Other", {0.0f, -50.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, BodyLayers::SimpleStatic)
             ->GetComponent<BoxCollider>();
    struct Case {
        const char* name;
        std::vector<Sensor> hits;
        float steerIn, goal;
        float throttle, steer;
    } cases[] = {
        {"a clear road", {}, 0.2f, 20.0f, 1.0f, 0.2f},
        {"a goal just above the speed", {}, 0.0f, 2.5f, 0.5f, 0.0f},
        {"reversing", {}, 0.0f, -20.0f, -1.0f, 0.0f},
        {"something in front", {Sensor::Front}, 0.0f, 50.0f, 0.0f, 0.0f},
        {"blocked on the right", {Sensor::RightBlocking}, 0.6f, 20.0f, 1.0f, 0.0f},
        {"blocked on the left", {Sensor::LeftBlocking}, -0.6f, 20.0f, 1.0f, 0.0f},
        {"something on the left", {Sensor::Left}, 0.0f, 20.0f, 1.0f, 0.5f},
        {"something on the right", {Sensor::Right}, 0.0f, 20.0f, 1.0f, -0.5f},
        {"left, but blocked right", {Sensor::Left, Sensor::RightBlocking}, 0.0f, 20.0f, 1.0f, 0.0f},
        {"steered past full lock", {Sensor::Left}, 0.9f, 20.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Sensor s : c.hits) pilot.OnSensorStay(other, s);
        float throttle = 7.0f, steer = c.steerIn;
        pilot.ProceedSensors(throttle, steer, c.goal);
        EXPECT_NEAR(throttle, c.throttle, 1e-4f);
        EXPECT_NEAR(steer, c.steer, 1e-4f);
        Steps(1);  // the step clears the flags
    }
}

// The hero behind the car: full lock, and a goal of a tenth of the cruise speed.
TEST_F(AutopilotTest, ATargetBehindTheCarTakesFullLockAtATenthOfCruiseSpeed) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        DrivableCar& car = Car({0.0f, 0.0f, 10.0f});
        car.MainRigidbody()->SetIsKinematic(true);
        heroBody->GetTransform().SetPosition({side * 3.0f, 0.0f, -10.0f});
        heroBody->SetPosition({side * 3.0f, 0.0f, -10.0f});
        Autopilot& pilot = Pilot(car);
        pilot.InitChase(*car.MainRigidbody());
        pilot.MaxDistanceToDrop = 0.0f;  // only the chase here
        Steps(1);
        EXPECT_FLOAT_EQ(std::fabs(pilot.LastSteer()), 1.0f);
        EXPECT_FLOAT_EQ(pilot.LastSteer(), side > 0.0f ? 1.0f : -1.0f);
        EXPECT_NEAR(pilot.LastThrottle(), std::clamp(100.0f * 0.1f / 5.0f, -1.0f, 1.0f), 1e-4f);
        pilot.DeInit();
        car.GetSceneObject().SetActive(false);
    }
}

// Far from its target and off any road, where its path agent has no mesh to stand on, the car
// steers straight at the target and asks the agent for no path (that would log an error each
// second).
TEST_F(AutopilotTest, FarFromItsTargetOffTheRoadsTheCarSteersStraightAtIt) {
    DrivableCar& car = Car({20.0f, 5.0f, -60.0f});
    car.MainRigidbody()->SetIsKinematic(true);
    Autopilot& pilot = Pilot(car, true);
    LogCapture log;
    pilot.InitChase(*car.MainRigidbody());
    Steps(60);
    // At the point 5 m ahead of the hero, who faces along +z; the car faces +z too.
    const Vector3 to = Vector3{0.0f, 0.0f, 5.0f} - car.GetTransform().Position();
    EXPECT_NEAR(pilot.LastSteer(), Vec3::Normalize(to).x, 0.01f);
    EXPECT_EQ(log.Count(LogLevel::Error, "SetDestination"), 0);
}

// Stuck after 3 s below 3 km/h in all (not in one stretch): the car backs off with the opposite
// lock for about 2 s, then drives forward with the other lock for 1 s, and is free again.
TEST_F(AutopilotTest, AStuckCarBacksOffWithOppositeLockThenDrivesOn) {
    DrivableCar& car = Car({0.0f, 0.0f, 60.0f});
    car.MainRigidbody()->SetIsKinematic(true);
    Autopilot& pilot = Pilot(car);
    pilot.InitChase(*car.MainRigidbody());
    pilot.MaxDistanceToDrop = 0.0f;
    StepSeconds(2.9f);
    EXPECT_FALSE(pilot.IsStacked());
    StepSeconds(0.2f);
    ASSERT_TRUE(pilot.IsStacked());
    // The manoeuvre from here, step by step.
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < 200 && pilot.IsStacked(); ++i) {
        Steps(1);
        seen.emplace_back(pilot.LastThrottle(), pilot.LastSteer());
    }
    EXPECT_FALSE(pilot.IsStacked()) << "it ends";
    int back = 0, forward = 0;
    for (auto [throttle, steer] : seen) (throttle < 0.0f ? back : forward) += 1;
    EXPECT_NEAR(back * 0.02f, 2.0f, 0.15f) << "about 2 s reversing";
    EXPECT_NEAR(forward * 0.02f, 1.0f, 0.15f) << "then about 1 s forward";
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().second, -seen.back().second) << "with the other lock";
}

// The hero standing within 20 m: the car brakes and, once slow, lets its driver out, unless its
// door is blocked, when it tries again 2 s later.
TEST_F(AutopilotTest, NearAStandingTargetTheCarStopsAndDropsItsDriverWhenTheDoorIsClear) {
    DrivableCar& car = Car({0.0f, 0.0f, 12.0f});
    car.MainRigidbody()->SetIsKinematic(true);
    car.ExitLeftMinDistance = 2.0f;
    Autopilot& pilot = Pilot(car);
    pilot.DropPassengersBlockingLayer = LayerMask::Of(BodyLayers::SimpleStatic);
    SceneObject* wall =
        Box("Wall", {-1.8f, 1.0f, 12.0f}, {0.5f, 2.0f, 4.0f}, BodyLayers::SimpleStatic);
    pilot.InitChase(*car.MainRigidbody());
    Steps(2);
    EXPECT_FALSE(pilot.DriverExit) << "the left door is blocked";
    EXPECT_TRUE(pilot.IsWorking());
    wall->SetActive(false);
    StepSeconds(1.0f);
    EXPECT_FALSE(pilot.DriverExit) << "the next try waits 2 s";
    StepSeconds(1.2f);
    EXPECT_TRUE(pilot.DriverExit);
    EXPECT_FALSE(pilot.IsWorking());

    // A target on the move, or far off, is chased instead.
    DrivableCar& other = Car({30.0f, 0.0f, 10.0f});
    other.MainRigidbody()->SetIsKinematic(true);
    Autopilot& chaser = Pilot(other);
    chaser.InitChase(*other.MainRigidbody());
    heroBody->SetIsKinematic(false);
    heroBody->SetUseGravity(false);
    heroBody->SetVelocity({0.0f, 0.0f, 2.0f});
    Steps(2);
    EXPECT_FALSE(chaser.DriverExit) << "faster than 5 km/h";
}

}  // namespace
