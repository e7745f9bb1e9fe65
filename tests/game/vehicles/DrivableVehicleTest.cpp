// The drivable body: who may get in, collision damage and sounds, the door tests and exit
// sides, the faction of the driven vehicle, the ride's controller handed back late, door
// animations, paint, and the kinds' own rules.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/camera/collision/IgnoreCollision.h"
#include "game/camera/collision/ViewCollision.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/DriverStatus.h"
#include "game/quests/IEvent.h"
#include "game/traffic/TrafficDriver.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::GlobalComponent::PointSoundManager;
using Game::GlobalComponent::TypeOfSound;
using Game::Vehicle::DrivableCar;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::VehicleController;
using Game::Vehicle::VehicleStatus;
using Testing::BodyLayers;

// Equip looks a ride up by one of these names with Template::Get, so SetUp registers all three
// before a test builds its vehicle. A test chooses how its rides end by the name it hands to
// Vehicle.
constexpr const char* RideTemplate = "TestRide";
constexpr const char* DoorRideTemplate = "TestDoorRide";
constexpr const char* HeliRideTemplate = "TestHeliRide";

// A ride whose end waits, as a car's does while its door animation plays, until the test lets
// it finish.
struct DoorRide : VehicleController {
    // The end-of-ride callback, held from DeInit until Finish. Empty before the ride has ended and
    // again once it has been delivered.
    std::function<void()> pending;
    void DeInit(const std::function<void()>& callback) override {
        // The controller itself shuts down at once, and only the report to the vehicle is held
        // back. The call has to be qualified, because the override hides the overload without
        // arguments.
        VehicleController::DeInit();
        pending = callback;
    }
    // Delivers the held callback at most once: it is moved out and the field emptied before the
    // call, so a second Finish, or one before any DeInit, does nothing. In the tests below this
    // call is what sends the controller back to the pool.
    void Finish() {
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) callback();
    }
};

// Keeps the vehicles in the order they were reported, one entry for each call, so the tests can
// tell a missing event from a doubled one. The pointers are only compared and own nothing.
struct VehicleEvents : Game::GlobalComponent::Qwest::IEvent {
    std::vector<DrivableVehicle*> into, outOf;
    void GetIntoVehicleEvent(DrivableVehicle* v) override { into.push_back(v); }
    void GetOutVehicleEvent(DrivableVehicle* v) override { outOf.push_back(v); }
};

// An NPC that keeps the hits it takes.
struct CrushedNpc : Game::Enemy::BaseStatusNPC {
    // One entry for each OnHit, in order. The override does not call the base, so taking a hit
    // here only records it and runs none of the base's own handling.
    std::vector<std::pair<DamageType, float>> hits;
    void OnHit(DamageType type, HitEntity*, float damage, const Vector3&, const Vector3&,
               float) override {
        hits.emplace_back(type, damage);
    }
};

// Builds vehicles from plain boxes and hands collisions to them directly, so most tests need no
// physics step to get a result. Tests that wait for time, or that query the world for walls, step
// it themselves.
class VehicleTest : public Testing::BodyTest {
protected:
    void SetUp() override {
        // The base comes first, since the hub used below is its member.
        BodyTest::SetUp();
        Template::Register(RideTemplate,
                           [](SceneObject& root) { root.AddComponent<VehicleController>(); });
        Template::Register(DoorRideTemplate,
                           [](SceneObject& root) { root.AddComponent<DoorRide>(); });
        // Full blade speed is 20 for these helicopters, so the tests' blade speed of 10 is half of
        // it. The drag and pitch of 0.5 they expect rest on this number.
        Template::Register(HeliRideTemplate, [](SceneObject& root) {
            root.AddComponent<Game::Vehicle::HelicopterController>()->MaxBladesRotateSpeed = 20.0f;
        });
        auto recorder = std::make_unique<VehicleEvents>();
        // The raw pointer is taken before the move, because the recorder's unique_ptr is empty
        // afterwards. From then on the hub owns the recorder, and events stays good only while the
        // hub keeps it.
        events = recorder.get();
        hub->Event = std::move(recorder);
        // The hero stands well away from the origin, round which the tests place their vehicles
        // and walls, so his own body does not get in the way.
        Hero({50.0f, 0.0f, 50.0f});
    }

    // A parked vehicle of the kind on the "BigDynamic" layer, facing along the yaw: a box body,
    // a health child, a parked collider set and a wheel set, and its two entry points (0 on the
    // left, 1 on the right), taken into use as the pool would.
    template <typename T = DrivableCar>
    T& Vehicle(const Vector3& at, float yaw = 0.0f, const char* ride = RideTemplate,
               bool carForm = false, const std::function<void(SceneObject&)>& extra = {}) {
        auto* o = SceneObject::Create("Vehicle");
        // Kept inactive while Equip adds the parts and fills in the fields, so that the components
        // become active together on a complete vehicle. Init and the switch to the parked collider
        // set follow only after that.
        o->SetActive(false);
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetRotation(Quat::Euler(0.0f, yaw, 0.0f));
        T* v = Equip<T>(*o, ride, carForm, extra);
        o->SetActive(true);
        v->Init();
        v->ChangeSubstrate(true);
        return *v;
    }
    // The same car as a template, taken from the pool, so that its return can be seen.
    DrivableCar& PooledCar(const std::function<void(SceneObject&)>& extra = {}) {
        // The builder needs this because Equip is a member. It holds its own copy of extra, as the
        // template may be built after the caller's function object is gone. For the same reason an
        // extra passed here should not refer to a test's locals unless they outlive the template.
        Template::Register("PooledTestCar", [this, extra](SceneObject& root) {
            Equip(root, RideTemplate, false, extra);
        });
        auto* car = pool->GetFromPool(*Template::Get("PooledTestCar"))->GetComponent<DrivableCar>();
        car->Init();
        car->ChangeSubstrate(true);
        return *car;
    }
    // Fills the given root and returns the new vehicle component. Vehicle uses it on a live object
    // and PooledCar on a template's root, so it leaves position, activation and Init to them. The
    // ride's template must already be registered.
    template <typename T = DrivableCar>
    T* Equip(SceneObject& root, const char* ride, bool carForm,
             const std::function<void(SceneObject&)>& extra) {
        SceneObject* o = &root;
        o->SetLayer(BodyLayers::BigDynamic);
        o->AddComponent<BoxCollider>()->SetSize({2.0f, 1.5f, 4.0f});
        o->AddComponent<Rigidbody>()->SetMass(1200.0f);
        // Its presence marks the body as the robot's car form, which the entry test expects to
        // refuse the hero even when parked.
        if (carForm) o->AddComponent<Game::Vehicle::CarTransformer>();
        auto child = [&](const char* name, const Vector3& local) -> SceneObject* {
            auto* c = SceneObject::Create(name);
            c->GetTransform().SetParent(&o->GetTransform(), false);
            c->GetTransform().SetLocalPosition(local);
            return c;
        };
        // The health stands on a child, not on the root. Tests that need a health collider find
        // this child by the name "Status" and add one, so the name has to stay.
        SceneObject* status = child("Status", Vec3::Zero);
        status->AddComponent<VehicleStatus>();
        SceneObject* wheels = child("Wheels", Vec3::Zero);
        SceneObject* parked = child("Parked", Vec3::Zero);
        // The body is 2 m wide, so its sides are at x = -1 and 1, and both entry points lie half a
        // metre outside them.
        SceneObject* left = child("EnterLeft", {-1.5f, 0.0f, 0.5f});
        SceneObject* right = child("EnterRight", {1.5f, 0.0f, 0.5f});
        T* v = o->AddComponent<T>();
        v->VehicleControllerPrefab = Template::Get(ride);
        v->Wheels = wheels;
        v->VehicleSubstrateColider = parked;
        v->VehiclePoints.EnterFromPositions = {&left->GetTransform(), &right->GetTransform()};
        // Runs last, when the children, the vehicle component and its fields are all there, so it
        // can find the parts by name and override what was set above. It still comes before Init
        // in both callers.
        if (extra) extra(*o);
        return v;
    }

    // A box 1 m wide and deep, so it reaches half a metre to each side of the given point. The
    // default layer is the one the door tests search for obstacles.
    SceneObject& Wall(const Vector3& at, int layer = BodyLayers::SimpleStatic) {
        return *Box("Wall", at, {1.0f, 3.0f, 1.0f}, layer);
    }

    // A collision reported to the vehicle with the other collider, whose impact speed along the
    // first contact's normal is the given signed value.
    static Collision Hit(SceneObject& other, float impactSpeed) {
        // Filled by hand with what the tests let the vehicle read. The normal is the unit z axis
        // and the velocity lies along it, so their dot product is exactly impactSpeed: -7 gives
        // -7, the same crash with the normal reported the other way round. The rigidbody is
        // whatever the other object has on its root, and walls have none.
        Collision c;
        c.collider = other.GetComponent<Collider>();
        c.rigidbody = other.GetComponent<Rigidbody>();
        c.transform = &other.GetTransform();
        c.relativeVelocity = {0.0f, 0.0f, impactSpeed};
        ContactPoint p;
        p.point = other.GetTransform().Position();
        p.normal = {0.0f, 0.0f, 1.0f};
        c.contacts.push_back(p);
        return c;
    }

    // Damage taken so far, counted from full health. It equals the damage of one collision only on
    // a vehicle that has not been hurt before, which is why the tests build a new one for each
    // case.
    static float Lost(const DrivableVehicle& v) {
        const VehicleStatus* s = v.GetVehicleStatus();
        return s->Health.Max - s->Health.Current;
    }

    // True only when both halves agree: the parked colliders are on and the wheels are off. A
    // false answer therefore says that at least one of the two has switched, not which.
    static bool Parked(const DrivableVehicle& v) {
        return v.VehicleSubstrateColider->ActiveSelf() && !v.Wheels->ActiveSelf();
    }

    // Not owned: the hub holds the recorder. Set anew in SetUp, so each test starts with empty
    // lists.
    VehicleEvents* events = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Entry

TEST_F(VehicleTest, EntryNeedsASpeedBelowTwentyMetresASecondAndNoCarForm) {
    // The limit itself is refused: 19.9 m/s still lets the hero in, 20 m/s does not. The car form
    // is refused at standstill, so its case cannot pass because of speed.
    struct Case {
        const char* name;
        float speed;
        bool carForm;
        bool able;
    } cases[] = {
        {"parked", 0.0f, false, true},
        {"rolling at 19.9 m/s", 19.9f, false, true},
        {"at 20 m/s", 20.0f, false, false},
        {"the robot's own car form, parked", 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivableCar& car = Vehicle({0.0f, 5.0f, 0.0f}, 0.0f, RideTemplate, c.carForm);
        car.MainRigidbody()->SetVelocity({c.speed, 0.0f, 0.0f});
        EXPECT_EQ(car.IsAbleToEnter(), c.able);
        // The qualified call skips virtual dispatch and asks the base class itself, so the car's
        // own answer and the base rule are checked apart and must agree.
        EXPECT_EQ(car.DrivableVehicle::IsAbleToEnter(), c.able);
        Destroy(&car.GetSceneObject());
    }
}

TEST_F(VehicleTest, AMotorbikeIsEnteredAtAnySpeed) {
    auto& bike = Vehicle<Game::Vehicle::DrivableMotorcycle>({0.0f, 5.0f, 0.0f});
    // Faster than the 20 m/s at which a car refuses, so the motorbike must be using a rule of its
    // own.
    bike.MainRigidbody()->SetVelocity({25.0f, 0.0f, 0.0f});
    EXPECT_TRUE(bike.IsAbleToEnter());
}

// The walk to the door restarts while the vehicle rolls forwards faster than 7 km/h: the speed
// it reads is in km/h along the body's forward axis.
TEST_F(VehicleTest, SpeedIsInKilometresAnHourAlongTheBodysForwardAxis) {
    // The factor is 3.6 and the sign is kept: -2 m/s along the forward axis reads as -7.2 km/h.
    // With a yaw of 90 the forward axis is world +x, so 5 m/s along x reads as 18, while 3 m/s
    // across an unturned body reads as 0.
    struct Case {
        const char* name;
        float yaw;
        Vector3 velocity;
        float kmh;
    } cases[] = {
        {"10 km/h forwards", 0.0f, {0.0f, 0.0f, 10.0f / 3.6f}, 10.0f},
        {"reversing", 0.0f, {0.0f, 0.0f, -2.0f}, -7.2f},
        {"sideways", 0.0f, {3.0f, 0.0f, 0.0f}, 0.0f},
        {"turned to +x, forwards", 90.0f, {5.0f, 0.0f, 0.0f}, 18.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivableCar& car = Vehicle({0.0f, 5.0f, 0.0f}, c.yaw);
        car.MainRigidbody()->SetVelocity(c.velocity);
        EXPECT_NEAR(car.Speed(), c.kmh, 1e-3f);
        Destroy(&car.GetSceneObject());
    }
}

// ---------------------------------------------------------------------------------------------
// Rides

TEST_F(VehicleTest, TheDriversFactionLastsOnlyForTheRide) {
    // Each kind is a different template argument, so a case holds a function that builds it and
    // returns it as the common base. The vehicle is made when the case runs, not when the table is
    // filled.
    struct Case {
        const char* name;
        std::function<DrivableVehicle&()> make;
    } cases[] = {
        {"car",
         [&]() -> DrivableVehicle& {
             return Vehicle({0, 5, 0});
         }},
        {"motorbike",
         [&]() -> DrivableVehicle& {
             return Vehicle<Game::Vehicle::DrivableMotorcycle>({0, 5, 0});
         }},
        {"tank",
         [&]() -> DrivableVehicle& {
             return Vehicle<Game::Vehicle::DrivableTank>({0, 5, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivableVehicle& v = c.make();
        EXPECT_EQ(v.GetVehicleStatus()->Faction, Faction::NoneFaction);
        v.Drive(*hero);
        EXPECT_EQ(v.GetVehicleStatus()->Faction, Faction::Player);
        v.GetOut();
        EXPECT_EQ(v.GetVehicleStatus()->Faction, Faction::NoneFaction);
        v.Drive(*hero);
        // ResetDriver alone must already clear the faction, before any GetOut. The GetOut after it
        // closes the second ride before the vehicle is destroyed.
        v.ResetDriver();
        EXPECT_EQ(v.GetVehicleStatus()->Faction, Faction::NoneFaction);
        v.GetOut();
        Destroy(&v.GetSceneObject());
    }
}

TEST_F(VehicleTest, ARideSwitchesToTheWheelsAndBackAndRaisesItsEvents) {
    DrivableCar& car = Vehicle({0, 5, 0});
    ASSERT_TRUE(Parked(car));
    // The plain controller reports its end during GetOut itself, so everything about the exit can
    // be checked on the next line without a step.
    car.Drive(*hero);
    ASSERT_NE(car.controller.Get(), nullptr);
    EXPECT_FALSE(Parked(car));
    EXPECT_EQ(events->into, std::vector<DrivableVehicle*>{&car});
    // Kept because car.controller is empty after GetOut. The object it belongs to is only switched
    // off in the pool, not destroyed, so it can still be asked at the end whether it is active.
    VehicleController* first = car.controller.Get();
    car.Drive(*hero);
    EXPECT_EQ(car.controller.Get(), first) << "a second Drive takes no second controller";
    car.GetOut();
    EXPECT_EQ(car.controller.Get(), nullptr);
    EXPECT_TRUE(Parked(car));
    EXPECT_EQ(events->outOf, std::vector<DrivableVehicle*>{&car});
    EXPECT_FALSE(first->GetSceneObject().ActiveSelf()) << "the controller is back in the pool";
}

// The ended ride's controller finishes late (the door animation); meanwhile the hero is in again.
TEST_F(VehicleTest, ALateEndOfTheLastRideLeavesTheNewRideAlone) {
    DrivableCar& car = Vehicle({0, 5, 0}, 0.0f, DoorRideTemplate);
    car.Drive(*hero);
    // The cast holds because the door template puts a DoorRide on its root.
    auto* first = static_cast<DoorRide*>(car.controller.Get());
    // DoorRide keeps the callback, so the ride is over for the hero while its controller is still
    // out of the pool. The car remembers it as the old controller until Finish.
    car.GetOut();
    EXPECT_EQ(car.OldController(), first);
    // The first controller has not been returned yet, so the pool cannot hand it out again and the
    // second ride must get another one.
    car.Drive(*hero);
    auto* second = static_cast<DoorRide*>(car.controller.Get());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first) << "the new ride takes a fresh controller";

    // The late callback may do just one thing now, return its own controller. Were it to act on
    // whatever ride is current, it would take the second controller away, park the car under the
    // driver and report an exit that did not happen.
    first->Finish();
    EXPECT_FALSE(first->GetSceneObject().ActiveSelf()) << "the old controller returns";
    EXPECT_EQ(car.controller.Get(), second);
    EXPECT_FALSE(Parked(car)) << "the new ride keeps its wheels";
    EXPECT_TRUE(events->outOf.empty()) << "no exit is reported during the new ride";
    EXPECT_EQ(car.OldController(), nullptr);

    // With no newer ride in the way, the same steps now finish the whole exit. Two rides have
    // ended but just one exit is reported, since the first was overtaken by the second Drive.
    car.GetOut();
    second->Finish();
    EXPECT_FALSE(second->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Parked(car));
    EXPECT_EQ(events->outOf.size(), 1u);
}

// Two rides ended before either controller finished: each callback hands back its own.
TEST_F(VehicleTest, EachLateEndHandsBackItsOwnController) {
    DrivableCar& car = Vehicle({0, 5, 0}, 0.0f, DoorRideTemplate);
    car.Drive(*hero);
    auto* first = static_cast<DoorRide*>(car.controller.Get());
    car.GetOut();
    car.Drive(*hero);
    auto* second = static_cast<DoorRide*>(car.controller.Get());
    car.GetOut();
    // A single slot holds the old controller, so the second GetOut has replaced the first there.
    // The first callback must therefore know its own controller and not read the slot, or it would
    // send back the second.
    EXPECT_EQ(car.OldController(), second);

    first->Finish();
    EXPECT_FALSE(first->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(second->GetSceneObject().ActiveSelf()) << "the later ride is still finishing";
    EXPECT_EQ(car.OldController(), second);
    EXPECT_FALSE(Parked(car)) << "only the last ride's end parks the car";
    EXPECT_TRUE(events->outOf.empty());

    // This is the controller in the slot, so its end is the one that parks the car and raises the
    // exit event.
    second->Finish();
    EXPECT_FALSE(second->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Parked(car));
    EXPECT_EQ(events->outOf.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The ride's view, the traffic's cars and the far-away return

// Whether the chase camera stops at the collider or passes through it.
static bool CameraPassesThrough(const Collider& c) {
    using Game::Character::Collision::CollisionClass;
    // Any class other than Ignore counts as stopping the camera, so the helper does not tell the
    // remaining classes apart.
    return Game::Character::Collision::ViewCollision::GetCollisionClass(c, "Player", "") ==
           CollisionClass::Ignore;
}

// Two colliders are followed: the hull on the health child and a roof that is reached only through
// AdditionalColliders. Both have to change together at each change of driver.
TEST_F(VehicleTest, WhileDrivenTheCameraPassesThroughTheVehicleAndItsAdditionalColliders) {
    DrivableCar& car = PooledCar([](SceneObject& o) {
        SceneObject& health = o.GetTransform().Find("Status")->GetSceneObject();
        health.AddComponent<BoxCollider>();
        SceneObject* top = SceneObject::Create("Roof");
        top->GetTransform().SetParent(&o.GetTransform(), false);
        health.GetComponent<VehicleStatus>()->AdditionalColliders = {
            top->AddComponent<BoxCollider>()};
    });
    VehicleStatus& status = *car.GetVehicleStatus();
    const Collider& hull = *status.GetComponent<Collider>();
    ASSERT_EQ(status.AdditionalColliders.size(), 1u);
    const Collider& roof = *status.AdditionalColliders[0];
    // The list was filled on the template with the template's roof. The car taken from the pool
    // must point at its own copy, or driving it would mark the wrong object and the checks below
    // would look at the template.
    ASSERT_EQ(&roof.GetTransform(), car.GetTransform().Find("Roof")) << "the copy's own roof";
    // Asks afresh at each call, so the same expression serves for every stage of the test.
    auto through = [&] { return std::pair{CameraPassesThrough(hull), CameraPassesThrough(roof)}; };

    EXPECT_EQ(through(), std::pair(false, false)) << "parked";
    car.Drive(*hero);
    EXPECT_EQ(through(), std::pair(true, true)) << "driven";
    car.GetOut();
    EXPECT_EQ(through(), std::pair(false, false)) << "left";
    // Out and in again without a step between, so that removing the last ride's marker and adding
    // the new one meet in the same frame.
    car.Drive(*hero);
    car.GetOut();
    car.Drive(*hero);
    EXPECT_EQ(through(), std::pair(true, true)) << "driven again";
    Steps(1);
    EXPECT_EQ(
        hull.GetSceneObject().GetComponents<Game::Character::Collision::IgnoreCollision>().size(),
        1u)
        << "one marker however often the hero got in";
    // Returned with no GetOut before it. The pool's return must lift the marking as well, or the
    // next user of this copy would get a parked car that the camera goes through.
    pool->ReturnToPool(&car.GetSceneObject());
    EXPECT_EQ(through(), std::pair(false, false)) << "back in the pool while driven";
}

TEST_F(VehicleTest, FarFromThePlayerAVehicleGoesBackToThePoolUnlessTheTrafficDrivesIt) {
    SceneObject* grid = SceneObject::Create("Sectors");
    grid->SetActive(false);
    auto* sectors = grid->AddComponent<SectorManager>();
    grid->SetActive(true);
    SceneObject* viewer = SceneObject::Create("Viewer");
    // About 2828 m from the origin, where the pooled cars stand, as PooledCar gives them no
    // position.
    viewer->GetTransform().SetPosition({2000.0f, 0.0f, 2000.0f});
    sectors->SetViewer(&viewer->GetTransform());
    Template::Register("FarTestTrafficDriver", [](SceneObject& root) {
        root.AddComponent<Game::Traffic::TrafficDriver>();
    });
    // Takes a pooled car and, for a traffic car, hangs a pooled TrafficDriver under it. Being
    // kinematic, the three cars neither fall during the long wait nor push each other apart where
    // they overlap.
    auto take = [&](bool traffic) {
        DrivableCar& car = PooledCar();
        car.MainRigidbody()->SetIsKinematic(true);
        if (traffic)
            pool->GetFromPool(*Template::Get("FarTestTrafficDriver"))
                ->GetTransform()
                .SetParent(&car.GetTransform(), false);
        return &car;
    };
    DrivableCar* parked = take(false);
    DrivableCar* traffic = take(true);
    DrivableCar* taken = take(true);
    // Looked up before the ride, because Drive sends the driver back to the pool and it could not
    // be relied on to be found under the car afterwards.
    auto* takenDriver = taken->GetComponentInChildren<Game::Traffic::TrafficDriver>();
    taken->Drive(*hero);
    EXPECT_FALSE(takenDriver->GetSceneObject().ActiveSelf())
        << "getting in sends the traffic's driver back";
    // The hero leaves again, so the car is neither driven nor the traffic's when the wait begins
    // and should fare like the one that was parked all along.
    taken->GetOut();

    StepSeconds(10.5f);
    EXPECT_FALSE(parked->GetSceneObject().ActiveSelf()) << "a parked car far away goes back";
    EXPECT_TRUE(traffic->GetSceneObject().ActiveSelf()) << "a traffic car is the traffic's";
    EXPECT_FALSE(taken->GetSceneObject().ActiveSelf()) << "a taken traffic car is no longer";
}

// ---------------------------------------------------------------------------------------------
// Collisions

TEST_F(VehicleTest, CollisionDamageGrowsWithTheImpactSpeedWhicheverWayItIsReported) {
    // Below 7 m/s nothing is lost; from 7 m/s on, the loss is 10 for each m/s of the whole speed,
    // not of the part above the limit: 7 gives 70 and 8 gives 80. The sign of the speed does not
    // matter, and a character costs the car nothing.
    struct Case {
        const char* name;
        int layer;
        float speed;
        bool damaging;
        float lost;
    } cases[] = {
        {"a wall at 6.9 m/s", BodyLayers::SimpleStatic, 6.9f, true, 0.0f},
        {"a wall at 7 m/s", BodyLayers::SimpleStatic, 7.0f, true, 70.0f},
        {"a wall at 7 m/s, normal reported backwards", BodyLayers::SimpleStatic, -7.0f, true,
         70.0f},
        {"a wall at -6.9 m/s", BodyLayers::SimpleStatic, -6.9f, true, 0.0f},
        {"terrain at 8 m/s", BodyLayers::Terrain, 8.0f, true, 80.0f},
        {"a wall, not damaged by collisions", BodyLayers::SimpleStatic, 9.0f, false, 0.0f},
        {"a character at 9 m/s", BodyLayers::Character, 9.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivableCar& car = Vehicle({0, 5, 0});
        car.DamagingFromCollision = c.damaging;
        SceneObject& wall = Wall({0, 5, 3}, c.layer);
        car.OnCollisionEnter(Hit(wall, c.speed));
        EXPECT_FLOAT_EQ(Lost(car), c.lost);
        // Both go before the next case, which starts with full health and a clear place.
        Destroy(&car.GetSceneObject());
        Destroy(&wall);
    }
}

TEST_F(VehicleTest, InACrashOfTwoVehiclesEachDamagesTheOtherByItsOwnRate) {
    DrivableCar& a = Vehicle({0, 5, 0});
    DrivableCar& b = Vehicle({0, 5, 4});
    // Car a keeps the default rate of 10, so b loses 10 x 10 = 100, while a loses only 4 x 10 =
    // 40. Were each car to apply its rate to itself, the two numbers would be swapped.
    b.DamagePerSpeed = 4.0f;
    a.OnCollisionEnter(Hit(b.GetSceneObject(), 10.0f));
    // The same crash seen from the other car, so the speed along the normal has the opposite sign.
    b.OnCollisionEnter(Hit(a.GetSceneObject(), -10.0f));
    EXPECT_FLOAT_EQ(Lost(b), 100.0f);
    EXPECT_FLOAT_EQ(Lost(a), 40.0f);
}

TEST_F(VehicleTest, ABicycleCrashDoesNoDamage) {
    auto& bike = Vehicle<Game::Vehicle::DrivableBike>({0, 5, 0});
    bike.GetVehicleStatus()->Initialization(true);
    // At the 10 for each m/s that a car loses, 20 m/s would cost 200, so a loss of zero cannot
    // come from the speed limit.
    bike.OnCollisionEnter(Hit(Wall({0, 5, 3}), 20.0f));
    EXPECT_FLOAT_EQ(Lost(bike), 0.0f);
}

TEST_F(VehicleTest, ATankCrushesTheNpcItHitsHardEnough) {
    auto& tank = Vehicle<Game::Vehicle::DrivableTank>({0, 5, 0});
    // 6 m/s is under the limit and leaves the NPC alone; 7 m/s is enough, whichever way the normal
    // points. The pedestrian is new in each pass, so the recorder can hold no hit from the pass
    // before.
    for (float speed : {6.0f, 7.0f, -7.0f}) {
        SCOPED_TRACE(speed);
        SceneObject& o = *Box("Pedestrian", {0, 5, 3}, {0.5f, 1.8f, 0.5f}, BodyLayers::Character);
        auto* npc = o.AddComponent<CrushedNpc>();
        tank.OnCollisionEnter(Hit(o, speed));
        if (std::fabs(speed) < 7.0f) {
            EXPECT_TRUE(npc->hits.empty());
        } else {
            ASSERT_EQ(npc->hits.size(), 1u);
            EXPECT_EQ(npc->hits[0].first, DamageType::Collision);
            EXPECT_FLOAT_EQ(npc->hits[0].second, 100.0f);
        }
        Destroy(&o);
    }
}

// Adds an audio system and a point sound manager with one named clip for each kind of hit, so that
// a test can tell by the clip's name which sound was chosen.
class VehicleSoundTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        world.AddSystem<AudioSystem>(true);
        Template::Register("TestPointSound", [](SceneObject& root) {
            root.AddComponent<AudioSource>()->PlayOnAwake = false;
        });
        SceneObject* o = SceneObject::Create("PointSounds");
        // Activated only after the sound template and the four clips are in place, so the manager
        // never starts up with an empty list.
        o->SetActive(false);
        auto* sounds = o->AddComponent<PointSoundManager>();
        sounds->pointSound = Template::Get("TestPointSound");
        for (auto [type, name] : std::array<std::pair<TypeOfSound, const char*>, 4>{
                 {{TypeOfSound::CarHit, "CarHit"},
                  {TypeOfSound::CarHitHuman, "CarHitHuman"},
                  {TypeOfSound::CarHitCar, "CarHitCar"},
                  {TypeOfSound::StrongCarHit, "StrongCarHit"}}}) {
            PointSoundManager::AudioClipConfig c;
            c.name = name;
            c.type = type;
            // 10000 samples at 1000 a second last ten seconds, longer than the hit tests run. A
            // sound once started is thus still counted at the end of its test.
            c.clip = AudioClip::Create(c.name, 10000, 1, 1000);
            sounds->AudioClips.push_back(c);
        }
        o->SetActive(true);
    }
    // The names of the hit sounds playing now.
    std::vector<std::string> Playing() {
        // Room for 32 sources; the pool fills in those in use and returns how many. Sources
        // without a clip are passed over, as they are not a hit sound.
        std::array<AudioSource*, 32> items{};
        const int n = pool->GetItemInUse<AudioSource>(std::span(items));
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            if (items[i]->Clip()) names.push_back(items[i]->Clip()->Name());
        return names;
    }
};

TEST_F(VehicleSoundTest, EachKindOfHitMakesItsSound) {
    // A wall sounds even at 3 m/s, where it does no damage, and changes to the strong sound at 30.
    // Characters and big dynamic bodies are silent at 7 m/s and heard at 8, and terrain is silent
    // even at 20. Negative speeds check that only the size counts.
    struct Case {
        const char* name;
        int layer;
        float speed;
        const char* sound;
    } cases[] = {
        {"a wall", BodyLayers::SimpleStatic, 3.0f, "CarHit"},
        {"a wall, hard", BodyLayers::SimpleStatic, -30.0f, "StrongCarHit"},
        {"terrain", BodyLayers::Terrain, 20.0f, nullptr},
        {"a character at 7 m/s", BodyLayers::Character, 7.0f, nullptr},
        {"a character at 8 m/s", BodyLayers::Character, -8.0f, "CarHitHuman"},
        {"a big dynamic at 7 m/s", BodyLayers::BigDynamic, 7.0f, nullptr},
        {"a big dynamic at 8 m/s", BodyLayers::BigDynamic, 8.0f, "CarHitCar"},
        {"a small dynamic without body", BodyLayers::SmallDynamic, 3.0f, "CarHit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivableCar& car = Vehicle({0, 5, 0});
        SceneObject& wall = Wall({0, 5, 3}, c.layer);
        // No time passes in this loop, so the sounds of earlier cases are still in use. Each case
        // is therefore judged by the difference: one more sound, or none.
        const size_t before = Playing().size();
        car.OnCollisionEnter(Hit(wall, c.speed));
        const std::vector<std::string> now = Playing();
        if (c.sound) {
            ASSERT_EQ(now.size(), before + 1);
            // Relies on the pool listing the newest source last.
            EXPECT_EQ(now.back(), c.sound);
        } else {
            EXPECT_EQ(now.size(), before);
        }
        Destroy(&car.GetSceneObject());
        Destroy(&wall);
    }
}

TEST_F(VehicleSoundTest, ALightObjectHitWithinHalfASecondOfTheLastIsSilent) {
    DrivableCar& car = Vehicle({0, 5, 0});
    SceneObject& can = *Box("Can", {0, 5, 3}, {0.3f, 0.3f, 0.3f}, BodyLayers::SmallDynamic);
    // The light body is what sets the can apart from the small dynamic box in the table above:
    // that one has no rigidbody and sounds as CarHit, this one as CarHitHuman.
    can.AddComponent<Rigidbody>()->SetMass(1.0f);
    StepSeconds(0.6f);  // the cool-down set at the start runs out
    car.OnCollisionEnter(Hit(can, 3.0f));
    EXPECT_EQ(Playing(), std::vector<std::string>{"CarHitHuman"});
    // 0.4 s after the first hit, still inside the half second, so the count stays at one.
    StepSeconds(0.4f);
    car.OnCollisionEnter(Hit(can, 3.0f));
    EXPECT_EQ(Playing().size(), 1u);
    // Now 0.6 s after the hit that sounded but only 0.2 s after the silent one. The sound must
    // play, which shows that a silent hit does not start the cool-down again.
    StepSeconds(0.2f);
    car.OnCollisionEnter(Hit(can, 3.0f));
    EXPECT_EQ(Playing().size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Exits

// The car stands turned a quarter, so its right points along world -z.
TEST_F(VehicleTest, ABlockedDoorPutsTheDriverOutOnTheOtherSideOrOnTop) {
    Ground();
    // With the quarter turn, left is world +z and right is -z. A clear left side gives its
    // distance of 2 m, a blocked one sends the driver 2.5 m to the right, and with both blocked he
    // goes 3 m up. The answer follows the left side alone, so a wall on the right changes nothing.
    struct Case {
        const char* name;
        bool leftWall, rightWall;
        bool blocked;
        Vector3 offset;
    } cases[] = {
        {"both sides clear", false, false, false, {0.0f, 0.0f, 2.0f}},
        {"left blocked", true, false, true, {0.0f, 0.0f, -2.5f}},
        {"right blocked", false, true, false, {0.0f, 0.0f, 2.0f}},
        {"both blocked", true, true, true, {0.0f, 3.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivableCar& car = Vehicle({0, 0.75f, 0}, 90.0f);
        // Two different distances, so the length of the offset tells which side was taken as well
        // as its sign.
        car.ExitLeftMinDistance = 2.0f;
        car.ExitRightMinDistance = 2.5f;
        car.MainRigidbody()->SetIsKinematic(true);
        std::vector<SceneObject*> walls;
        // The car's side is at z = 1 and this wall covers 1.3 to 2.3, so it stands across the 2 m
        // exit without touching the body. The right one covers -1.7 to -2.7 across the 2.5 m exit.
        if (c.leftWall) walls.push_back(&Wall({0, 1, 1.8f}));
        if (c.rightWall) walls.push_back(&Wall({0, 1, -2.2f}));
        // The step lets the physics world take in the new walls before they are searched for. The
        // one at the end of the loop does the same for their removal, so no wall lingers into the
        // next case.
        Steps(1);
        Vector3 offset;
        EXPECT_EQ(car.IsDoorBlockedOffset(LayerMask::Of(BodyLayers::SimpleStatic),
                                          car.GetTransform(), offset, true),
                  c.blocked);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-3f);
        EXPECT_NEAR(offset.z, c.offset.z, 1e-3f);
        Destroy(&car.GetSceneObject());
        for (SceneObject* w : walls) Destroy(w);
        Steps(1);
    }
}

TEST_F(VehicleTest, AMotorbikeIsLeftOnTheSideOppositeACarsAndStepsAwayFromABlockedSide) {
    DrivableCar& car = Vehicle({0, 0.75f, 0});
    // Ten metres along x from the car, so that neither vehicle counts as an obstacle beside the
    // other.
    auto& bike = Vehicle<Game::Vehicle::DrivableMotorcycle>({10, 0.75f, 0});
    bike.MainRigidbody()->SetIsKinematic(true);
    // A motorbike's main entry point is on its right.
    auto& bikePoints = bike.VehiclePoints.EnterFromPositions;
    std::swap(bikePoints[0], bikePoints[1]);
    const auto& carPoints = car.VehiclePoints.EnterFromPositions;
    // The same argument picks opposite indices: true gives the car's point 1 and the motorbike's
    // point 0, and false the reverse.
    EXPECT_EQ(car.GetExitPosition(true), carPoints[1]->Position());
    EXPECT_EQ(car.GetExitPosition(false), carPoints[0]->Position());
    EXPECT_EQ(bike.GetExitPosition(true), bikePoints[0]->Position());
    EXPECT_EQ(bike.GetExitPosition(false), bikePoints[1]->Position());

    // Left blocked: the rider goes to the right entry point's place, told as a step from him.
    SceneObject& wall = Wall({8.2f, 1, 0});
    Steps(1);
    Vector3 offset;
    const Transform& rider = bike.GetTransform();
    // Unlike the car with its left side blocked, the motorbike answers false here, and the way out
    // is told by the offset alone. A caller has to apply the offset even when the answer is false.
    EXPECT_FALSE(
        bike.IsDoorBlockedOffset(LayerMask::Of(BodyLayers::SimpleStatic), rider, offset, false));
    // The right entry point is at (11.5, 0.75, 0.5) and the rider at (10, 0.75, 0), so the step is
    // (1.5, 0, 0.5). The check on x after this makes sure that it really leads to the right.
    EXPECT_NEAR(Vec3::Distance(offset, bikePoints[0]->Position() - rider.Position()), 0.0f, 1e-3f);
    EXPECT_GT(offset.x, 1.0f);
    Destroy(&wall);
}

// ---------------------------------------------------------------------------------------------
// Doors and paint

TEST_F(VehicleTest, ACarsOpenedDoorLocksItForHalfTheAnimationAndReturnsAfterAll) {
    Template::Register("TestCarSpecific", [](SceneObject& root) {
        // Three seconds in all, so entry is locked for the first 1.5 s.
        root.AddComponent<Game::Vehicle::CarSpecific>()->GetOutAnimationTime = 3.0f;
    });
    DrivableCar& car = Vehicle({0, 5, 0});
    // Without this the car would fall during the waits and gain speed, which can refuse entry too.
    // Held still, only the door can.
    car.MainRigidbody()->SetIsKinematic(true);
    car.VehicleSpecificPrefab =
        Template::Get("TestCarSpecific")->GetComponent<Game::Vehicle::CarSpecific>();
    ASSERT_TRUE(car.IsAbleToEnter());
    car.OpenVehicleDoor(Game::Vehicle::VehicleDoor::LeftDoor, true);
    auto* door = car.GetComponentInChildren<Game::Vehicle::CarSpecific>();
    ASSERT_NE(door, nullptr) << "the door animation's instance stands in the car";
    EXPECT_FALSE(car.IsAbleToEnter());
    // At 1.4 s the lock still holds; at 1.6 s it is gone while the animation's instance stays; at
    // 3.1 s the instance is back in the pool.
    StepSeconds(1.4f);
    EXPECT_FALSE(car.IsAbleToEnter());
    StepSeconds(0.2f);
    EXPECT_TRUE(car.IsAbleToEnter());
    EXPECT_TRUE(door->GetSceneObject().ActiveSelf());
    StepSeconds(1.5f);
    EXPECT_FALSE(door->GetSceneObject().ActiveSelf()) << "back in the pool after 3 s";

    // Getting in during the animation hands the instance back at once.
    car.OpenVehicleDoor(Game::Vehicle::VehicleDoor::RightDoor, true);
    Game::Vehicle::CarSpecific* second = car.GetComponentInChildren<Game::Vehicle::CarSpecific>();
    ASSERT_NE(second, nullptr);
    // The second door's animation has only just begun, so what returns the instance here is the
    // ride and not the timer.
    car.Drive(*hero);
    ASSERT_NE(car.controller.Get(), nullptr);
    // The ride may take that same copy from the pool again as its own model data.
    EXPECT_TRUE(!second->GetSceneObject().ActiveSelf() ||
                (second == car.controller->VehicleSpecific.Get() &&
                 second->GetTransform().Parent() == &car.controller->GetTransform()));
}

TEST_F(VehicleTest, APaintedBodyKeepsItsPaintThroughThePool) {
    // Materials are compared by pointer, so each call gives a distinct one even if names were
    // equal. The names matter to the painting, as the slots below show.
    auto paint = [](const char* name) {
        auto m = Material::Create("Standard");
        m->Name = name;
        return m;
    };
    const MaterialPtr glass = paint("Glass"), chrome = paint("Chrome"), trim = paint("BodyTrim"),
                      base = paint("BodyBase");
    DrivableCar& car = Vehicle({0, 5, 0});
    auto renderer = [&](std::vector<MaterialPtr> materials) {
        SceneObject* o = SceneObject::Create("Part");
        o->GetTransform().SetParent(&car.GetTransform(), false);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterials(std::move(materials));
        return r;
    };
    MeshRenderer* single = renderer({chrome});
    // Of these four slots only the trim takes the paint, although the base's name starts with
    // "Body" too. The renderer with a single slot is painted whatever its material is called, and
    // the one with neither body material is left as it is.
    MeshRenderer* several = renderer({base, glass, trim, glass});
    MeshRenderer* unpainted = renderer({glass, chrome});
    car.BodyRenderers = {single, several, unpainted};
    car.BodyMaterials = {paint("Red"), paint("Green"), paint("Blue")};
    car.Tuning = true;
    // Vehicle has already run Init once, before there were any renderers. This second run is the
    // one that has something to paint.
    car.Init();
    // Which of the three paints comes out is not fixed, so the test reads it here and compares
    // everything else with it.
    const MaterialPtr chosen = single->SharedMaterial();
    ASSERT_NE(chosen, chrome);
    EXPECT_EQ(several->SharedMaterials(), (std::vector<MaterialPtr>{base, glass, chosen, glass}));
    EXPECT_EQ(unpainted->SharedMaterials(), (std::vector<MaterialPtr>{glass, chrome}));
    // Ten rounds, so that a paint picked anew each time would hardly go unnoticed: with three
    // equally likely paints it would match ten times in a row about once in 59049 runs.
    for (int i = 0; i < 10; ++i) {
        car.DeInit();
        car.Init();
        ASSERT_EQ(single->SharedMaterial(), chosen) << "taken again, time " << i;
    }
}

// The robot's car form under the world's floor hurts its player driver.
TEST_F(VehicleTest, TheCarFormDeepBelowTheFloorHurtsItsPlayerDriverTenASecond) {
    // The two heights lie half a metre either side of -15, so the harm must begin between them and
    // not merely somewhere below zero.
    for (auto [y, lost] : {std::pair{-15.5f, 10.0f}, {-14.5f, 0.0f}}) {
        SCOPED_TRACE(y);
        auto& car = Vehicle<Game::Vehicle::DrivableCarForTransformer>({0, y, 0});
        // Holds the car at its height for the whole second. Falling, the upper one would soon be
        // below the limit as well.
        car.MainRigidbody()->SetIsKinematic(true);
        // The driver's health is on an object of its own, apart from the vehicle's, so the test
        // measures what the driver loses and not the car.
        SceneObject* proxy = SceneObject::Create("DriverStatus");
        auto* driver = proxy->AddComponent<Game::Enemy::DriverStatus>();
        driver->Initialization(true);
        driver->IsPlayer = true;
        car.CurrentDriver = driver;
        const float before = driver->Health.Current;
        StepSeconds(1.0f);
        EXPECT_NEAR(before - driver->Health.Current, lost, 0.5f);
        // The car lets go of the driver before either is destroyed, so it holds no reference to a
        // status that is about to go.
        car.CurrentDriver.Reset();
        Destroy(&car.GetSceneObject());
        Destroy(proxy);
    }
}

// ---------------------------------------------------------------------------------------------
// Helicopter

TEST_F(VehicleTest, HelicopterDragFollowsTheBladesAndStaysWithoutAHelicopterController) {
    auto& heli = Vehicle<Game::Vehicle::DrivableHelicopter>({0, 5, 0}, 0.0f, HeliRideTemplate);
    heli.MainRigidbody()->SetIsKinematic(true);
    heli.CurrentBladesRotateSpeed = 10.0f;
    Steps(1);
    // Half of full speed, 10 of 20, gives a drag of 0.5. The tolerance leaves room for the little
    // that the blades slow down within the step.
    EXPECT_NEAR(heli.MainRigidbody()->Drag(), 0.5f, 0.01f);

    // Its ride is the plain VehicleController, which has no full blade speed to measure against,
    // so the drag set by hand has to survive the steps.
    auto& plain = Vehicle<Game::Vehicle::DrivableHelicopter>({10, 5, 0});
    plain.MainRigidbody()->SetIsKinematic(true);
    plain.MainRigidbody()->SetDrag(0.3f);
    plain.CurrentBladesRotateSpeed = 10.0f;
    Steps(5);
    EXPECT_FLOAT_EQ(plain.MainRigidbody()->Drag(), 0.3f);
    EXPECT_LT(plain.CurrentBladesRotateSpeed, 10.0f) << "the blades still run down";
}

// The blades turn by their speed each step, the tail rotor across the main one, and their sound
// plays at the pitch of the speed against full speed until they stand.
TEST_F(VehicleSoundTest, HelicopterBladesTurnAndSoundByTheirSpeed) {
    Transform* big = nullptr;
    Transform* small = nullptr;
    AudioSource* sound = nullptr;
    auto& heli = Vehicle<Game::Vehicle::DrivableHelicopter>(
        {0, 5, 0}, 0.0f, HeliRideTemplate, false, [&](SceneObject& o) {
            for (auto [name, out] : {std::pair{"BigBlade", &big}, {"SmallBlade", &small}}) {
                auto* blade = SceneObject::Create(name);
                blade->GetTransform().SetParent(&o.GetTransform(), false);
                *out = &blade->GetTransform();
            }
            auto* source = SceneObject::Create("Blades");
            source->GetTransform().SetParent(&o.GetTransform(), false);
            sound = source->AddComponent<AudioSource>();
            sound->SetClip(AudioClip::Create("Blades", 1000, 1, 1000));
            sound->PlayOnAwake = false;
            // The clip lasts one second and loops, so silence after eleven seconds can only mean
            // that the helicopter stopped it, not that it ran out.
            sound->Loop = true;
        });
    // Set after Vehicle has run Init, so the blades are read from these fields as the steps go and
    // need not be known at Init.
    heli.BigBlade = big;
    heli.SmallBlade = small;
    heli.MainRigidbody()->SetIsKinematic(true);
    EXPECT_FALSE(sound->IsPlaying());
    heli.CurrentBladesRotateSpeed = 10.0f;
    Steps(1);
    // One step turns the main blade by its speed in degrees, 10 about y, and the tail blade by as
    // much about x.
    EXPECT_NEAR(Quat::Angle(big->LocalRotation(), Quat::Euler(0, 10, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(Quat::Angle(small->LocalRotation(), Quat::Euler(10, 0, 0)), 0.0f, 0.01f);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_NEAR(sound->Pitch, 0.5f, 0.01f);
    // Nobody flies it: the blades run down at one a second and fall silent.
    StepSeconds(11.0f);
    // A little under 10 is left after the first step, so eleven seconds are enough at one a
    // second. The exact comparison also shows that the speed stops at zero and does not go below.
    EXPECT_EQ(heli.CurrentBladesRotateSpeed, 0.0f);
    EXPECT_FALSE(sound->IsPlaying());
}

// ---------------------------------------------------------------------------------------------
// Centre of mass

// The centre of mass goes to the point, and the inertia is a solid box's of the health
// collider's own size, whichever way the body stands.
TEST_F(VehicleTest, TheCentreOfMassGoesToItsPointWithTheInertiaOfTheUprightBox) {
    // The function gives the health child a collider of the hull's size and sets the point. Both
    // are there before Init, which the helper runs after it.
    auto& car = Vehicle({0, 5, 0}, 30.0f, RideTemplate, false, [](SceneObject& o) {
        o.GetTransform().Find("Status")->GetSceneObject().AddComponent<BoxCollider>()->SetSize(
            {2.0f, 1.5f, 4.0f});
        auto* point = SceneObject::Create("CenterOfMass");
        point->GetTransform().SetParent(&o.GetTransform(), false);
        point->GetTransform().SetLocalPosition({0.0f, 0.3f, 0.2f});
        o.GetComponent<DrivableCar>()->VehiclePoints.CenterOfMass = &point->GetTransform();
    });
    const Rigidbody& body = *car.MainRigidbody();
    const Vector3 com = body.CenterOfMass();
    EXPECT_NEAR(com.y, 0.3f, 1e-3f);
    EXPECT_NEAR(com.z, 0.2f, 1e-3f);
    // The squares of the size are 4, 2.25 and 16, so the sums are 18.25 about x, 20 about y and
    // 6.25 about z, each times this factor. Measured along the world's axes, the body turned by 30
    // degrees would be 2 cos 30 + 4 sin 30 = 3.73 m wide and not 2, and the numbers would not fit.
    const float m = 1200.0f * DrivableVehicle::MagicConstant;
    const Vector3 inertia = body.InertiaTensor();
    EXPECT_NEAR(inertia.x, (1.5f * 1.5f + 16.0f) * m, 1.0f);
    EXPECT_NEAR(inertia.y, (4.0f + 16.0f) * m, 1.0f);
    EXPECT_NEAR(inertia.z, (4.0f + 1.5f * 1.5f) * m, 1.0f);
    EXPECT_NEAR(Quat::Angle(car.GetTransform().Rotation(), Quat::Euler(0, 30, 0)), 0.0f, 1e-3f)
        << "the body stands as it stood";

    // With nothing to measure, the body keeps the inertia of its own colliders.
    auto& plain = Vehicle({10, 5, 0});
    EXPECT_GT(plain.MainRigidbody()->InertiaTensor().x, 0.0f);
}

}  // namespace
