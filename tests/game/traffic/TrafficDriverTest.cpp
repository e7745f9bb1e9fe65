// The civil car's driver: its cruise speed from the car's top speed, the wanted speed near a
// limit and while blocked, the box ahead that stops it and lets it go, the horn, the start
// speed taken from what lies ahead, and the return to the pool out of range.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/interactions/Transformer.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/traffic/TrafficDriver.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/roads/RoadGraphText.h"
#include "game/traffic/roads/RoadPoint.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/TransformerAutopilot.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Traffic::RoadPoint;
using Game::Traffic::TrafficDriver;
using Game::Traffic::TrafficManager;

constexpr const char* CarTemplate = "TrafficCar";
constexpr const char* DriverTemplate = "TrafficCarDriver";

class TrafficDriverTest : public Testing::BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        LayerTable::SetName(11, TrafficDriver::PseudoObstaclesLayerName);
        TrafficDriver::PseudoObstacleLayerNumber = -1;
        Template::Register("TrafficRide", [](SceneObject& r) {
            r.AddComponent<Game::Vehicle::VehicleController>();
        });
        Template::Register(CarTemplate, [this](SceneObject& o) { Car(o); });
        Template::Register(DriverTemplate, [](SceneObject& o) {
            auto* box = o.AddComponent<BoxCollider>();
            box->SetSize({2.0f, 1.0f, 2.0f});
            box->SetIsTrigger(true);
            o.AddComponent<TrafficDriver>();
        });
        SceneObject* grid = SceneObject::Create("Sectors");
        grid->SetActive(false);
        sectors = grid->AddComponent<SectorManager>();
        grid->SetActive(true);
        viewer = SceneObject::Create("Viewer");
        sectors->SetViewer(&viewer->GetTransform());
        traffic = SceneObject::Create("TrafficManager")->AddComponent<TrafficManager>();
        // A straight avenue north with a junction-free run at each end.
        for (int i = 0; i < 4; ++i) {
            RoadPoint* p = graph.Make();
            p->Point = {0.0f, 0.0f, 100.0f * static_cast<float>(i)};
            p->LineCount = 1;
            graph.Points.push_back(p);
        }
        for (size_t i = 0; i + 1 < graph.Points.size(); ++i) {
            graph.Points[i]->RoadLinks.push_back({graph.Points[i + 1], 0.0f});
            graph.Points[i + 1]->RoadLinks.push_back({graph.Points[i], 0.0f});
        }
        Ground(400.0f);
    }

    void Car(SceneObject& o) {
        o.SetLayer(Testing::BodyLayers::BigDynamic);
        auto* box = o.AddComponent<BoxCollider>();
        box->SetSize({2.0f, 1.5f, 4.0f});
        // Sliding without tyres: the driver's own forces and torques alone move it.
        auto ice = PhysicMaterial::Create("Ice", 0.0f, 0.0f, 0.0f);
        ice->frictionCombine = PhysicMaterialCombine::Minimum;
        box->SetSharedMaterial(ice);
        o.AddComponent<Rigidbody>()->SetMass(1200.0f);
        SceneObject* status = SceneObject::Create("Status");
        status->GetTransform().SetParent(&o.GetTransform(), false);
        status->AddComponent<Game::Vehicle::VehicleStatus>();
        SceneObject* seat = SceneObject::Create("TrafficDriverPosition");
        seat->GetTransform().SetParent(&o.GetTransform(), false);
        seat->GetTransform().SetLocalPosition({0.0f, 0.5f, 2.1f});
        SceneObject* wheels = SceneObject::Create("Wheels");
        wheels->GetTransform().SetParent(&o.GetTransform(), false);
        SceneObject* parked = SceneObject::Create("Parked");
        parked->GetTransform().SetParent(&o.GetTransform(), false);
        // A body without wheels stays on the ground as far as its driver knows.
        auto* car = o.AddComponent<Game::Vehicle::DrivableVehicle>();
        car->VehicleControllerPrefab = Template::Get("TrafficRide");
        car->Wheels = wheels;
        car->VehicleSubstrateColider = parked;
        car->VehiclePoints.TrafficDriverPosition = &seat->GetTransform();
        auto* specific = o.AddComponent<Game::Vehicle::VehicleSpecific>();
        specific->MaxLength = 1.0f;
        car->VehicleSpecificPrefab = specific;
        car->MaxSpeed = topSpeed;
    }

    // A car of the top speed at `at` facing north, driven on lane 1 of the link a -> b.
    TrafficDriver& Drive(const Vector3& at, int a = 0, int b = 1) {
        SceneObject* o = pool->GetFromPool(*Template::Get(CarTemplate), at, Quat::Identity);
        auto* car = o->GetComponent<Game::Vehicle::DrivableVehicle>();
        car->MaxSpeed = topSpeed;
        Transform& seat = *car->VehiclePoints.TrafficDriverPosition.Get();
        SceneObject* d =
            pool->GetFromPool(*Template::Get(DriverTemplate), seat.Position(), seat.Rotation());
        d->GetTransform().SetParent(&o->GetTransform(), true);
        auto* driver = d->GetComponent<TrafficDriver>();
        driver->Init(*car->MainRigidbody(), seat, *graph.Points[a], *graph.Points[b], 1);
        return *driver;
    }

    SectorManager* sectors = nullptr;
    SceneObject* viewer = nullptr;
    TrafficManager* traffic = nullptr;
    Game::Traffic::RoadGraph graph;
    float topSpeed = 200.0f;
};

// ---------------------------------------------------------------------------------------------
// Speeds

struct CruiseCase {
    float topSpeed;
    float lowest, highest;  // [Units: km/h]
};

class TrafficDriverCruise : public TrafficDriverTest,
                            public ::testing::WithParamInterface<CruiseCase> {};

TEST_P(TrafficDriverCruise, EachCarCruisesAtAFifthToTwoFifthsOfItsTopSpeedAndNeverAbove100) {
    topSpeed = GetParam().topSpeed;
    float low = 1e9f, high = 0.0f;
    for (int i = 0; i < 60; ++i) {
        TrafficDriver& d = Drive({0.0f, 1.0f, 20.0f});
        low = std::min(low, d.CruiseVel());
        high = std::max(high, d.CruiseVel());
        pool->ReturnToPool(&d.GetTransform().Parent()->GetSceneObject());
        Steps(1);
    }
    EXPECT_GE(low, GetParam().lowest);
    EXPECT_LE(high, GetParam().highest);
    EXPECT_LT(low, high) << "drawn anew for each car";
}

INSTANTIATE_TEST_SUITE_P(TopSpeeds, TrafficDriverCruise,
                         ::testing::Values(CruiseCase{200.0f, 40.0f, 78.0f},
                                           CruiseCase{400.0f, 80.0f, 100.0f}));

TEST_F(TrafficDriverTest, NearALimitedPointTheCarAimsAtTheLimitAndBlockedAtNothing) {
    topSpeed = 150.0f;  // cruising at 30 to 58.5 km/h
    graph.Points[1]->SpeedLimit = 30.0f;
    TrafficDriver& d = Drive({0.0f, 1.0f, 20.0f});
    EXPECT_NEAR(d.CalcCurrentCruiseVel(), d.CruiseVel() / 3.6f, 1e-4f) << "80 m from the limit";
    d.RootBody->SetPosition({0.0f, 1.0f, 75.0f});
    d.RootBody->GetTransform().SetPosition({0.0f, 1.0f, 75.0f});
    EXPECT_NEAR(d.CalcCurrentCruiseVel(), 30.0f / 3.6f, 1e-3f) << "within 30 m of it";
    Collider* wall = Box("Wall", {0.0f, 1.0f, 90.0f}, Vec3::One, Testing::BodyLayers::SimpleStatic)
                         ->GetComponent<Collider>();
    d.OnTriggerStay(*wall);
    EXPECT_EQ(d.CalcCurrentCruiseVel(), 0.0f);
}

// On its own the car drives down its lane at its cruise speed, turned along it, and slows to a
// point's limit. (Holding the lane's width sideways is the tyres' grip, which this body lacks.)
TEST_F(TrafficDriverTest, TheCarDrivesDownItsLaneAtItsCruiseAndSlowsToThePointsLimit) {
    graph.Points[2]->SpeedLimit = 20.0f;
    TrafficDriver& d = Drive({1.5f, 1.0f, 10.0f});
    Rigidbody& body = *d.RootBody.Get();
    float fastest = 0.0f, leastAlong = 1.0f;
    while (body.GetTransform().Position().z < 160.0f && Time::FrameCount() < 3000) {
        Steps(1);
        fastest = std::max(fastest, body.Velocity().z);
        if (body.GetTransform().Position().z > 40.0f)
            leastAlong = std::min(leastAlong, body.GetTransform().Forward().z);
    }
    ASSERT_GT(body.GetTransform().Position().z, 160.0f) << "drove on";
    EXPECT_GT(leastAlong, 0.95f) << "turned along the lane";
    EXPECT_EQ(d.Line(), 1);
    EXPECT_LT(fastest, d.CruiseVel() / 3.6f + 1.0f) << "never much above its cruise";
    EXPECT_GT(fastest, 0.7f * d.CruiseVel() / 3.6f);
    // Within 30 m of the point at 200 m, down to its limit of 20 km/h before reaching it.
    float slowest = 100.0f;
    while (body.GetTransform().Position().z < 196.0f && Time::FrameCount() < 6000) {
        Steps(1);
        if (body.GetTransform().Position().z > 175.0f)
            slowest = std::min(slowest, body.Velocity().z);
    }
    EXPECT_LT(slowest, 20.0f / 3.6f + 0.5f);
}

// At a junction the lanes end 12 m short of it and the next starts 12 m past it; a turning car
// keeps within a lane's width of the two lane lines all through the turn instead of cutting
// across the corner towards the next lane's far end.
struct TurnCase {
    const char* name;
    float east;   // the way the next link goes along x: +1 right, -1 left
    float laneZ;  // the next lane's line
};

class TrafficDriverTurn : public TrafficDriverTest,
                          public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TrafficDriverTurn, ATurningCarKeepsToItsLanesThroughTheCorner) {
    topSpeed = 60.0f;  // cruising at 12 to 23 km/h
    // The point at 100 m north becomes a two-lane junction with a side road; the road on north
    // is phantom, so the car has to take the side road.
    RoadPoint* junction = graph.Points[1];
    junction->LineCount = 2;
    graph.Points[2]->PhantomPoint = true;
    RoadPoint* side = graph.Make();
    side->Point = {100.0f * GetParam().east, 0.0f, 100.0f};
    side->LineCount = 1;
    graph.Points.push_back(side);
    junction->RoadLinks.push_back({side, 0.0f});
    side->RoadLinks.push_back({junction, 0.0f});
    TrafficDriver& d = Drive({1.5f, 1.0f, 60.0f});
    Rigidbody& body = *d.RootBody.Get();
    // Tyres, imitated: the body turns hard on the driver's torque and keeps only the part of its
    // velocity along its heading.
    auto* specific =
        d.GetTransform().Parent()->GetSceneObject().GetComponent<Game::Vehicle::VehicleSpecific>();
    specific->RotateForce = 1000000;
    d.Init(body, *d.InitialPoint.Get(), *graph.Points[0], *junction, 1);
    body.SetAngularDrag(5.0f);
    float worst = 0.0f;
    for (int i = 0; i < 3000; ++i) {
        Steps(1);
        const Vector3 f = body.GetTransform().Forward();
        const Vector3 v = body.Velocity();
        body.SetVelocity(f * glm::dot(v, f) + Vec3::Up * v.y);
        const Vector3 at = body.GetTransform().Position();
        if (at.x * GetParam().east > 30.0f) break;
        if (at.z < 80.0f) continue;
        worst =
            std::max(worst, std::min(std::fabs(at.x - 1.5f), std::fabs(at.z - GetParam().laneZ)));
    }
    const Vector3 at = body.GetTransform().Position();
    ASSERT_GT(at.x * GetParam().east, 30.0f) << "took the side road";
    EXPECT_EQ(d.ToPoint(), side);
    EXPECT_LT(worst, traffic->RoadLineSize) << "off the lane lines in the turn";
    EXPECT_LT(std::fabs(at.z - GetParam().laneZ), 0.5f * traffic->RoadLineSize) << "in its lane";
}

INSTANTIATE_TEST_SUITE_P(Turns, TrafficDriverTurn,
                         ::testing::Values(TurnCase{"Right", 1.0f, 98.5f},
                                           TurnCase{"Left", -1.0f, 101.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Blocked, the horn and the start

TEST_F(TrafficDriverTest,
       ABlockedCarHonksAfterThreeSecondsAndDrivesOnThreeTenthsAfterTheLastContact) {
    TrafficDriver& d = Drive({0.0f, 1.0f, 20.0f});
    Collider* wall = Box("Wall", {30.0f, 1.0f, 0.0f}, Vec3::One, Testing::BodyLayers::SimpleStatic)
                         ->GetComponent<Collider>();
    float lowest = 100.0f;
    bool honked = false;
    for (int i = 0; i < 200; ++i) {  // 4 s
        d.OnTriggerStay(*wall);
        const float before = d.KlaxonTimeout();
        Steps(1);
        lowest = std::min(lowest, d.KlaxonTimeout());
        // The pause is drawn anew once it runs out: a jump up to 3..15 s.
        if (d.KlaxonTimeout() > before + 1.0f) {
            honked = true;
            EXPECT_NEAR(static_cast<float>(i) * 0.02f, 3.0f, 0.1f) << "the first after 3 s";
            EXPECT_GE(d.KlaxonTimeout(), 3.0f);
            EXPECT_LE(d.KlaxonTimeout(), 15.0f);
        }
        ASSERT_TRUE(d.RoadBlocked());
        EXPECT_EQ(d.CalcCurrentCruiseVel(), 0.0f);
    }
    EXPECT_TRUE(honked);
    EXPECT_EQ(d.AccelerationImitation(), 0.0f) << "no throttle while stopped";
    // The last contact: blocked for 0.3 s, then on, the throttle ramping up from zero.
    Steps(14);
    EXPECT_TRUE(d.RoadBlocked());
    Steps(3);
    EXPECT_FALSE(d.RoadBlocked());
    EXPECT_GT(d.AccelerationImitation(), 0.0f);
    EXPECT_LT(d.AccelerationImitation(), 3.0f * 0.02f * 0.4f) << "at rate 0.4";
}

// Cars that wait for each other in a ring wait a few seconds, then the one furthest off its
// lane goes past the car it waits for; a queue behind a car that waits for something else
// waits as long as that does.
struct RingCase {
    const char* name;
    // [Units: metres] each car's side step off its lane; car i waits for car `waitsFor[i]`, or
    // for a wall at -1.
    std::vector<float> offLane;
    std::vector<int> waitsFor;
    int goes;  // the car that goes past, or -1 for none
};

class TrafficDriverRing : public TrafficDriverTest,
                          public ::testing::WithParamInterface<RingCase> {};

TEST_P(TrafficDriverRing, OneCarOfARingOfWaitingCarsGoesPastAfterAFewSeconds) {
    const RingCase& c = GetParam();
    std::vector<TrafficDriver*> cars;
    for (size_t i = 0; i < c.offLane.size(); ++i)
        cars.push_back(&Drive({1.5f + c.offLane[i], 1.0f, 20.0f + 15.0f * static_cast<float>(i)}));
    Collider* wall = Box("Wall", {30.0f, 1.0f, 0.0f}, Vec3::One, Testing::BodyLayers::SimpleStatic)
                         ->GetComponent<Collider>();
    auto waitFor = [&](size_t i) -> Collider& {
        return c.waitsFor[i] < 0 ? *wall : *cars[c.waitsFor[i]]->RootBody->GetComponent<Collider>();
    };
    auto hold = [&](float seconds) {
        for (int step = 0; step < static_cast<int>(seconds / 0.02f + 0.5f); ++step) {
            for (size_t i = 0; i < cars.size(); ++i) cars[i]->OnTriggerStay(waitFor(i));
            Steps(1);
        }
    };
    hold(2.5f);
    for (TrafficDriver* d : cars) {
        EXPECT_TRUE(d->RoadBlocked()) << "all wait at first";
        EXPECT_EQ(d->PassingVehicle(), nullptr);
    }
    // The ring is looked for twice a second, once each car has waited 3 s.
    hold(1.5f);
    for (size_t i = 0; i < cars.size(); ++i) {
        const bool goes = static_cast<int>(i) == c.goes;
        EXPECT_EQ(cars[i]->RoadBlocked(), !goes) << "car " << i;
        if (goes) {
            EXPECT_EQ(
                cars[i]->PassingVehicle(),
                cars[c.waitsFor[i]]->RootBody->GetComponent<Game::Vehicle::DrivableVehicle>());
        } else {
            EXPECT_EQ(cars[i]->PassingVehicle(), nullptr) << "car " << i;
        }
    }
    if (c.goes >= 0) return;
    hold(10.0f);
    for (TrafficDriver* d : cars) EXPECT_TRUE(d->RoadBlocked()) << "the queue waits on";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrafficDriverRing,
    ::testing::Values(RingCase{"TwoFacing", {0.0f, 1.2f}, {1, 0}, 1},
                      RingCase{"FourAtAJunction", {0.5f, 0.0f, 2.0f, 1.0f}, {1, 2, 3, 0}, 2},
                      RingCase{"AQueueBehindAWall", {0.0f, 1.5f, 0.5f}, {1, 2, -1}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficDriverTest, TheStartSpeedIsTheCarAheadsAStopZonesOrTheCruise) {
    // An open road: after the second at cruise speed along the lane (north).
    TrafficDriver& open = Drive({0.0f, 1.0f, 20.0f});
    Steps(10);
    EXPECT_TRUE(open.CalculatingStartSpeed());
    Steps(45);
    ASSERT_FALSE(open.CalculatingStartSpeed());
    EXPECT_GT(open.RootBody->Velocity().z, 0.5f * open.CruiseVel() / 3.6f);
    // Behind a car going the same way: its speed at once.
    TrafficDriver& ahead = Drive({40.0f, 1.0f, 30.0f});
    TrafficDriver& behind = Drive({40.0f, 1.0f, 22.0f});
    ahead.RootBody->SetVelocity({0.0f, 0.0f, 9.0f});
    behind.OnTriggerStay(*ahead.RootBody->GetComponent<Collider>());
    Steps(1);
    EXPECT_FALSE(behind.CalculatingStartSpeed());
    EXPECT_NEAR(behind.RootBody->Velocity().z, ahead.RootBody->Velocity().z, 1.0f);
    // In front of a stop zone: standing.
    TrafficDriver& held = Drive({-40.0f, 1.0f, 20.0f});
    SceneObject* zone = Box("StopBox", {-40.0f, 1.0f, 23.0f}, Vec3::One, 11);
    held.OnTriggerStay(*zone->GetComponent<Collider>());
    Steps(2);
    EXPECT_FALSE(held.CalculatingStartSpeed());
    EXPECT_LT(glm::length(held.RootBody->Velocity()), 0.5f);
}

// ---------------------------------------------------------------------------------------------
// Out of range

// Coming back to its lane, a car steers across the way of the box ahead of it: a car already
// on the lane beside its front holds it until that one is past, so it comes in behind instead
// of pushing into its side.
TEST_F(TrafficDriverTest, ACarComingBackToItsLaneGivesWayToTheCarOnIt) {
    traffic->CollisionDetectionLayes = LayerMask::Of(Testing::BodyLayers::BigDynamic);
    // The one on the lane is the faster; the other starts beside its back, off the lane.
    topSpeed = 300.0f;
    TrafficDriver& onLane = Drive({1.5f, 1.0f, 32.0f});
    topSpeed = 100.0f;
    TrafficDriver& merging = Drive({-0.6f, 1.0f, 28.0f});
    Steps(5);
    EXPECT_TRUE(merging.RoadBlocked());
    EXPECT_EQ(merging.BlockingVehicle(), onLane.GetTransform()
                                             .Parent()
                                             ->GetSceneObject()
                                             .GetComponent<Game::Vehicle::DrivableVehicle>());
    EXPECT_FALSE(onLane.RoadBlocked()) << "the car on its lane drives on";
    float closest = 1e9f;
    for (int i = 0; i < 3 * 50; ++i) {
        Steps(1);
        const Vector3 a = merging.RootBody->GetTransform().Position();
        const Vector3 b = onLane.RootBody->GetTransform().Position();
        // Across the ground, measured against the two cars' widths side by side.
        if (std::fabs(a.z - b.z) < 4.0f) closest = std::min(closest, std::fabs(a.x - b.x));
    }
    EXPECT_GT(closest, 2.0f) << "never against its side";
    EXPECT_LT(merging.RootBody->GetTransform().Position().z,
              onLane.RootBody->GetTransform().Position().z - 4.0f)
        << "behind it";
}

TEST_F(TrafficDriverTest, ACarFarFromTheActiveSectorsGoesBackToThePoolAfterItsFirstTwoSeconds) {
    viewer->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Steps(150);  // the grid's active set round the viewer
    ASSERT_TRUE(sectors->IsInActiveSector({0.0f, 0.0f, 20.0f}));
    ASSERT_FALSE(sectors->IsInActiveSector({0.0f, 0.0f, 350.0f}));
    // Spawned on an active point, the car is put far out at once: kept for 2 s.
    TrafficDriver& d = Drive({0.0f, 1.0f, 20.0f});
    SceneObject* car = &d.GetTransform().Parent()->GetSceneObject();
    d.RootBody->SetPosition({0.0f, 1.0f, 350.0f});
    StepSeconds(1.5f);
    EXPECT_TRUE(car->ActiveSelf()) << "its first two seconds";
    StepSeconds(1.5f);
    EXPECT_FALSE(car->ActiveSelf()) << "back in the pool";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The spawner

namespace {

class VehicleSpawnTest : public TrafficDriverTest {
protected:
    // Sectors of 200 m round the viewer at the origin: only the point 300 m north is far enough
    // for a car, on either of its two lanes.
    TrafficManager& Started(int cars, const std::function<void(TrafficManager&)>& setUp = nullptr) {
        sectors->SectorSize = 200.0f;
        for (RoadPoint* p : graph.Points) p->LineCount = 2;
        if (shapeGraph) shapeGraph();
        std::string error;
        file = (std::filesystem::temp_directory_path() /
                (std::string("overcity-cars-") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json"))
                   .string();
        EXPECT_TRUE(Game::Traffic::RoadGraphText::WriteFile(file, graph.Points, &error)) << error;
        // This manager is the one the drivers and autopilots report to.
        DestroyImmediate(&traffic->GetSceneObject());
        traffic = nullptr;
        SceneObject* o = SceneObject::Create("Traffic");
        o->SetActive(false);
        auto* t = o->AddComponent<TrafficManager>();
        t->SerializedMapForVehicle = file;
        t->SerializedMapForPedestrian = file;
        t->TrafficDriverPrefab = Template::Get(DriverTemplate)->GetComponent<TrafficDriver>();
        t->VehiclesPrefab = {
            Template::Get(CarTemplate)->GetComponent<Game::Vehicle::DrivableVehicle>()};
        t->CollisionDetectionLayes = LayerMask::Of(Testing::BodyLayers::BigDynamic);
        t->MaxCountVehicles = cars;
        if (setUp) setUp(*t);
        o->SetActive(true);
        StepSeconds(TrafficManager::StartDelay + 0.05f);
        return *t;
    }
    void TearDown() override {
        std::filesystem::remove(file);
        TrafficDriverTest::TearDown();
    }
    std::string file;
    // Changes the graph after its lanes are set, before it is read.
    std::function<void()> shapeGraph;
};

TEST_F(VehicleSpawnTest,
       CarsComeOnTheirLanesAwayFromTheViewerUpToTheCountAndGoBackWithTheirDrivers) {
    viewer->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    TrafficManager& t = Started(2);
    StepSeconds(3.0f);
    ASSERT_EQ(t.CurrentVehicleCount(), 2) << "held at the count";
    ASSERT_EQ(t.SpawnedVehicles().size(), 2u);
    for (const auto& car : t.SpawnedVehicles()) {
        const Vector3 at = car->GetTransform().Position();
        EXPECT_GT(at.z, 250.0f) << "at the far point, not near the viewer";
        EXPECT_GT(std::fabs(at.x), 0.5f) << "on a lane, off the centre line";
        EXPECT_LT(std::fabs(at.x), 5.5f);
        TrafficDriver* driver = car->GetComponentInChildren<TrafficDriver>();
        ASSERT_NE(driver, nullptr);
        EXPECT_TRUE(driver->IsControlled);
    }
    // One goes back: its driver with it, let go, and nobody in it leaves it of no faction.
    Game::Vehicle::DrivableVehicle* car = t.SpawnedVehicles().front().Get();
    TrafficDriver* driver = car->GetComponentInChildren<TrafficDriver>();
    pool->ReturnToPool(car);
    EXPECT_EQ(t.CurrentVehicleCount(), 1);
    EXPECT_FALSE(driver->IsControlled);
    EXPECT_FALSE(driver->GetSceneObject().ActiveSelf()) << "back in its own pool";
    EXPECT_EQ(car->GetVehicleStatus()->Faction,
              Game::Character::CharacterController::Faction::NoneFaction);
    StepSeconds(0.55f);
    EXPECT_EQ(t.CurrentVehicleCount(), 2) << "replaced";
}

// Each car holds a copy of its template and of the driver at once: both pools make room for
// the count at the start and for each rise of it, and never grow as cars come and go.
TEST_F(VehicleSpawnTest, TheCarsPoolsHoldTheCountUpFrontAndDoNotGrowAsCarsComeAndGo) {
    viewer->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    TrafficManager& t = Started(2);
    auto held = [this](const char* name) {
        const PoolManager::PoolConfig* c = pool->GetConfig(name);
        return c ? c->Wrapper()->GetTransform().ChildCount() + c->ItemsInUse() : 0;
    };
    for (const char* name : {CarTemplate, DriverTemplate})
        EXPECT_EQ(held(name), 2 + TrafficManager::PoolCount) << name;
    t.MaxCountVehicles = 6;
    StepSeconds(0.55f);
    for (const char* name : {CarTemplate, DriverTemplate})
        EXPECT_EQ(held(name), 6 + TrafficManager::PoolCount) << name << " once the count rose";
    const int made = pool->TotalItemsCount;
    int returned = 0;
    for (int second = 0; second < 20; ++second) {
        StepSeconds(1.0f);
        if (!t.SpawnedVehicles().empty()) {
            pool->ReturnToPool(t.SpawnedVehicles().front().Get());
            ++returned;
        }
    }
    EXPECT_GT(returned, 15);
    EXPECT_EQ(pool->TotalItemsCount, made) << "nothing was made as they came and went";
}

// The far point is a junction of the two-lane road with a one-lane street each way: a car that
// comes at the junction onto the street takes the street's lane, never a second over its kerb.
TEST_F(VehicleSpawnTest, ACarSpawnedAtAJunctionOntoANarrowerStreetTakesTheStreetsLane) {
    viewer->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    std::vector<RoadPoint*> street;
    shapeGraph = [&] {
        RoadPoint* junction = graph.Points[3];
        for (float side : {-1.0f, 1.0f}) {
            RoadPoint* last = junction;
            for (float x : {40.0f, 80.0f}) {
                RoadPoint* p = graph.Make();
                p->Point = {side * x, 0.0f, 300.0f};
                p->LineCount = 1;
                graph.Points.push_back(p);
                last->RoadLinks.push_back({p, 0.0f});
                p->RoadLinks.push_back({last, 0.0f});
                last = p;
            }
        }
    };
    TrafficManager& t = Started(3);
    int ontoTheStreet = 0;
    for (int round = 0; round < 40; ++round) {
        StepSeconds(1.6f);
        std::vector<Game::Vehicle::DrivableVehicle*> cars;
        for (const auto& ref : t.SpawnedVehicles()) cars.push_back(ref.Get());
        for (Game::Vehicle::DrivableVehicle* car : cars) {
            const TrafficDriver* d = car->GetComponentInChildren<TrafficDriver>();
            ASSERT_NE(d, nullptr);
            if (d->FromPoint()->RoadLinks.size() > 2 && d->ToPoint()->LineCount == 1) {
                ++ontoTheStreet;
                EXPECT_EQ(d->Line(), 1);
            }
            pool->ReturnToPool(car);
        }
    }
    EXPECT_GT(ontoTheStreet, 5);
}

// Cars come only in the sectors active round the viewer now: once he has gone far off, none
// comes where he was before.
TEST_F(VehicleSpawnTest, OnceTheViewerHasMovedCarsComeOnlyRoundWhereHeIsNow) {
    // A second road 800 m east of the first.
    shapeGraph = [&] {
        RoadPoint* last = nullptr;
        for (float z : {0.0f, 100.0f, 200.0f, 300.0f}) {
            RoadPoint* p = graph.Make();
            p->Point = {800.0f, 0.0f, z};
            p->LineCount = 2;
            graph.Points.push_back(p);
            if (last) {
                last->RoadLinks.push_back({p, 0.0f});
                p->RoadLinks.push_back({last, 0.0f});
            }
            last = p;
        }
    };
    viewer->GetTransform().SetPosition({100.0f, 0.0f, -100.0f});
    TrafficManager& t = Started(1);
    auto returnAll = [&] {
        std::vector<Game::Vehicle::DrivableVehicle*> cars;
        for (const auto& ref : t.SpawnedVehicles()) cars.push_back(ref.Get());
        for (auto* car : cars) pool->ReturnToPool(car);
    };
    // A while by the first road, its cars sent back as they come.
    for (int i = 0; i < 10; ++i) {
        StepSeconds(0.5f);
        returnAll();
    }
    viewer->GetTransform().SetPosition({900.0f, 0.0f, -100.0f});
    // The grid finds him there at its next update.
    StepSeconds(SectorManager::Instance().SectorUpdateTime + 0.5f);
    returnAll();
    int east = 0, west = 0;
    for (int i = 0; i < 20; ++i) {
        StepSeconds(0.5f);
        for (const auto& ref : t.SpawnedVehicles())
            ++(ref->GetTransform().Position().x > 400.0f ? east : west);
        returnAll();
    }
    EXPECT_EQ(west, 0) << "none by the road he left";
    EXPECT_GT(east, 10);
}

// A car goes back to the pool as it drives, sliding and turning; taken again, it stands still on
// its new lane until its driver sets it going, rather than sliding into the oncoming one.
TEST_F(VehicleSpawnTest, ACarFromThePoolStartsStillOnItsLaneHoweverItMovedWhenItWent) {
    viewer->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    TrafficManager& t = Started(1);
    StepSeconds(1.5f);
    ASSERT_EQ(t.SpawnedVehicles().size(), 1u);
    Game::Vehicle::DrivableVehicle* car = t.SpawnedVehicles().front().Get();
    Rigidbody* body = car->MainRigidbody();
    body->SetVelocity({-8.0f, 0.0f, 3.0f});
    body->SetAngularVelocity({0.0f, 2.0f, 0.0f});
    pool->ReturnToPool(car);
    StepSeconds(0.55f);
    ASSERT_EQ(t.SpawnedVehicles().size(), 1u);
    ASSERT_EQ(t.SpawnedVehicles().front().Get(), car) << "the same copy comes back";
    const TrafficDriver* driver = car->GetComponentInChildren<TrafficDriver>();
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->CalculatingStartSpeed());
    const float lane = driver->StartLine().x;
    // Its driver looks for the start speed for a second, pulling away down the lane meanwhile.
    StepSeconds(0.8f);
    EXPECT_LT(std::fabs(body->Velocity().x), 0.1f) << "nothing sideways";
    EXPECT_LT(glm::length(body->AngularVelocity()), 0.1f);
    EXPECT_NEAR(car->GetTransform().Position().x, lane, 0.2f);
}

// At its time a transformer car comes instead of a civil one, with the robot's health and no
// seated driver; when it stops by the player the robot turns out of it and holds the car's
// transformer slot until it goes back to the pool.
TEST_F(VehicleSpawnTest, ATransformerCarComesAtItsTimeAndItsRobotKeepsTheSlotWhenOut) {
    SceneObject::Create("PlayerInfo")->AddComponent<Game::Character::PlayerInfoManager>();
    Template::Register("TransformerRobot", [](SceneObject& o) {
        o.AddComponent<Game::Enemy::HumanoidStatusNPC>()->Health.Max = 450.0f;
        o.AddComponent<Game::Character::Transformer>()->isPlayer = false;
    });
    Template::Register("TransformerCar", [this](SceneObject& o) {
        Car(o);
        o.AddComponent<Game::Vehicle::CarTransformer>()->NPCRobotPrefab =
            Template::Get("TransformerRobot");
    });
    Template::Register("TransformerPilot", [](SceneObject& o) {
        SceneObject* triggers = SceneObject::Create("Triggers");
        triggers->GetTransform().SetParent(&o.GetTransform(), false);
        o.AddComponent<Game::Vehicle::TransformerAutopilot>()->Triggers = triggers;
    });
    viewer->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    TrafficManager& t = Started(1, [](TrafficManager& m) {
        m.TransformerVehiclesPrefab = {
            Template::Get("TransformerCar")->GetComponent<Game::Vehicle::DrivableVehicle>()};
        m.TransformerAutopilotPrefab =
            Template::Get("TransformerPilot")->GetComponent<Game::Vehicle::TransformerAutopilot>();
        m.TransformerSpawnCooldown = 5.0f;
    });
    StepSeconds(1.0f);
    ASSERT_EQ(t.CurrentVehicleCount(), 1);
    ASSERT_EQ(t.CurrentTransformersCount(), 1) << "the first car comes at transformer time";
    Game::Vehicle::DrivableVehicle* car = t.SpawnedVehicles().front().Get();
    auto* pilot = car->GetComponentInChildren<Game::Vehicle::TransformerAutopilot>();
    ASSERT_NE(pilot, nullptr);
    EXPECT_TRUE(pilot->IsWorking()) << "chasing";
    EXPECT_EQ(car->GetComponentInChildren<TrafficDriver>(), nullptr);
    EXPECT_EQ(car->GetVehicleStatus()->Faction,
              Game::Character::CharacterController::Faction::Transformer);
    EXPECT_EQ(car->GetVehicleStatus()->Health.Max, 450.0f) << "the robot's health";
    EXPECT_EQ(car->GetVehicleStatus()->Health.Current, 450.0f);

    const Vector3 stopped = car->GetTransform().Position();
    pilot->DropPassangers();
    Engine::SceneObject* robot = pilot->transformer.Get();
    ASSERT_NE(robot, nullptr);
    EXPECT_TRUE(robot->ActiveSelf());
    EXPECT_LT(glm::distance(robot->GetTransform().Position(), stopped), 5.0f) << "by the car";
    EXPECT_FALSE(car->GetSceneObject().ActiveSelf()) << "the car it was is back in the pool";

    StepSeconds(0.1f);
    EXPECT_EQ(t.CurrentTransformersCount(), 1) << "the robot holds the slot";
    EXPECT_FALSE(pilot->GetSceneObject().ActiveSelf()) << "the autopilot is back in its pool";
    pool->ReturnToPool(robot);
    EXPECT_EQ(t.CurrentTransformersCount(), 0);
}

// The transformer cars allowed by the player's level: a third, two thirds, then the whole cap,
// itself kept to a multiple of 3.
TEST(TransformerCapTest, TheCapGrowsWithThePlayersLevelInThirds) {
    World world;
    SceneObject::Create("PlayerInfo")->AddComponent<Game::Character::PlayerInfoManager>();
    auto* traffic = SceneObject::Create("Traffic")->AddComponent<TrafficManager>();
    traffic->SetTransformersMaxCount(5);
    EXPECT_EQ(traffic->TransformersMaxCountOnHighLevel, 3);
    const std::pair<int, int> levels[] = {{1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}, {40, 3}};
    for (const auto& [level, cap] : levels) {
        Game::Character::PlayerInfoManager::SetLevel(level);
        EXPECT_EQ(traffic->TransformersMaxCount(), cap) << "level " << level;
    }
}

}  // namespace
