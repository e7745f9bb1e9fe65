// The two-wheelers' rides: the motorbike's steering lock and lean that follow speed, its
// quarter-torque reverse, the bicycle's pedalling that costs stamina, its seating before any
// input, the jump off the rear wheel, the hits and the trigger that throw a rider off, and the
// wheels that grow in the air.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/bikes/BikeAnimatorController.h"
#include "game/vehicles/bikes/BikeController.h"
#include "game/vehicles/bikes/BikeTrigger.h"
#include "game/vehicles/bikes/MotorcycleController.h"
#include "game/vehicles/bikes/MotorcycleSpecific.h"
#include "game/vehicles/bikes/SimpleWheelController.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Vehicle::BikeController;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::MotorcycleController;
using Testing::BodyLayers;

// The four names are keys: SetUp registers a template under each, and Moto, Bike and Ridden fetch
// it again by the same name.
constexpr const char* MotoRide = "TestMotoRide";
constexpr const char* BikeRide = "TestBikeRide";
constexpr const char* SeatedBikeRide = "TestSeatedBikeRide";
constexpr const char* MotoData = "TestMotoData";
// In km/h. TwoWheeler writes it to MaxSpeed, so the expected steering and lean angles below are
// worked out from this number.
constexpr float TopSpeed = 120.0f;

// Rides that count the throws instead of throwing.
struct CountingMoto : MotorcycleController {
    // The override does not call the base, so the ride stays on its vehicle after a throw and the
    // count can still be read.
    int drops = 0;
    void DropFrom() override { ++drops; }
};
struct CountingBike : BikeController {
    int drops = 0;
    void DropFrom() override { ++drops; }
};

class TwoWheelerTest : public Testing::BodyTest {
protected:
    // Added as a member initialiser, so the system is in the world before SetUp creates the axes.
    Engine::InputSystem& input = world.AddSystem<Engine::InputSystem>(true);

    void SetUp() override {
        BodyTest::SetUp();
        Template::Register(MotoRide, [](SceneObject& root) { root.AddComponent<CountingMoto>(); });
        Template::Register(BikeRide, [](SceneObject& root) { root.AddComponent<CountingBike>(); });
        Template::Register(SeatedBikeRide, [](SceneObject& root) {
            root.AddComponent<CountingBike>();
            // This is the 0.5 s that the seating test adds to the 0.3 s blend when it works out
            // how many steps to wait.
            root.AddComponent<Game::Vehicle::BikeAnimatorController>()->TimeToSit = 0.5f;
        });
        Template::Register(MotoData, [](SceneObject& root) {
            // The full lean in degrees. The expected rolls of the lean test are shares of this 35.
            root.AddComponent<Game::Vehicle::MotorcycleSpecific>()->MaxLeanAngle = 35.0f;
        });
        for (const char* axis : {"Horizontal", "Vertical", "Lean"}) VirtualInput::CreateAxis(axis);
        // The player stands well away from the vehicles, which are built at x = 0, so the two
        // bodies do not meet.
        Hero({50.0f, 0.0f, 50.0f});
        interactions = Game::Character::PlayerInteractionsManager::Instance();
    }
    void TearDown() override {
        // The axes are reached through static calls and belong to no fixture, so each one made in
        // SetUp is taken away again here.
        for (const char* axis : {"Horizontal", "Vertical", "Lean"}) VirtualInput::RemoveAxis(axis);
        BodyTest::TearDown();
    }

    // A two-wheeler facing +z whose wheels stand on y = 0: a box on a rigid body, a steered
    // front wheel and a rear one, each with its model and wheel updater.
    template <typename T>
    T& TwoWheeler(const Vector3& at) {
        SceneObject* o = SceneObject::Create("TwoWheeler");
        // The object stays inactive while it is put together. It is switched on at the end, when
        // the wheels, the status child and MaxSpeed are all in place.
        o->SetActive(false);
        o->SetLayer(BodyLayers::BigDynamic);
        o->GetTransform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({0.4f, 0.5f, 1.6f});
        // The underside of the box is at 0.9 - 0.25 = 0.65. A wheel hub at 0.6 with a radius of
        // 0.34 reaches down to 0.26 even before the suspension extends, so the tyres meet the
        // ground and the box does not.
        box->SetCenter({0.0f, 0.9f, 0.0f});
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(200.0f);
        // With pitch and roll frozen, two wheels in line do not topple in the physics step. Yaw
        // stays free for steering.
        body->SetConstraints(FreezeRotationX | FreezeRotationZ);
        WheelCollider* wheels[2];
        for (int i = 0; i < 2; ++i) {
            SceneObject* w = SceneObject::Create(i == 0 ? "WheelF" : "WheelR");
            w->GetTransform().SetParent(&o->GetTransform(), false);
            // Index 0 is the front wheel at z = +0.6 and index 1 the rear at -0.6. The steering
            // list below relies on this order.
            w->GetTransform().SetLocalPosition({0.0f, 0.6f, i == 0 ? 0.6f : -0.6f});
            SceneObject::Create("Model")->GetTransform().SetParent(&w->GetTransform(), false);
            wheels[i] = w->AddComponent<WheelCollider>();
            wheels[i]->SetRadius(0.34f);
            wheels[i]->SetSuspensionDistance(0.2f);
            w->AddComponent<Game::Vehicle::SimpleWheelController>();
        }
        // The front wheel alone is listed, so the rear one is left out of the steering.
        o->AddComponent<Game::Vehicle::SteeringWheels>()->Wheels = {wheels[0]};
        SceneObject* status = SceneObject::Create("Status");
        status->GetTransform().SetParent(&o->GetTransform(), false);
        status->AddComponent<Game::Vehicle::VehicleStatus>();
        // The vehicle component is added last, when the wheels, the steering list and the status
        // it belongs with already exist.
        T* v = o->AddComponent<T>();
        v->MaxSpeed = TopSpeed;
        o->SetActive(true);
        return *v;
    }

    // Puts a pooled ride on the vehicle the way a mount would: parent it, make it the vehicle's
    // controller, then call Init. The ride hangs under the vehicle, so destroying the vehicle's
    // object takes the ride with it and the returned reference must not be used after that.
    template <typename Ride>
    Ride& Ridden(DrivableVehicle& vehicle, const char* ride) {
        auto* r = pool->GetFromPool<Ride>(*Template::Get(ride));
        r->GetTransform().SetParent(&vehicle.GetTransform(), false);
        vehicle.controller = r;
        r->Init(vehicle);
        return *r;
    }
    CountingMoto& Moto(const Vector3& at = {0.0f, 0.0f, 0.0f}) {
        auto& moto = TwoWheeler<Game::Vehicle::DrivableMotorcycle>(at);
        // Set before Ridden, so the lean data is on the vehicle by the time the ride's Init runs.
        moto.VehicleSpecificPrefab =
            Template::Get(MotoData)->GetComponent<Game::Vehicle::MotorcycleSpecific>();
        return Ridden<CountingMoto>(moto, MotoRide);
    }
    CountingBike& Bike(const Vector3& at = {0.0f, 0.0f, 0.0f}, const char* ride = BikeRide) {
        return Ridden<CountingBike>(TwoWheeler<Game::Vehicle::DrivableBike>(at), ride);
    }

    // Writes all three axes on each call. An axis left out goes back to 0, so nothing carries over
    // from the case before.
    static void Sticks(float vertical, float horizontal = 0.0f, float lean = 0.0f) {
        VirtualInput::SetAxis("Vertical", vertical);
        VirtualInput::SetAxis("Horizontal", horizontal);
        VirtualInput::SetAxis("Lean", lean);
    }
    // Frames in which the body is held at the forward speed.
    static void Hold(Rigidbody& body, float kmh) {
        // Dividing by 3.6 turns km/h into m/s: 120 km/h is 33.3 m/s. A negative speed drives it
        // backwards. The whole velocity is replaced, so any fall or sideways slide is wiped as
        // well.
        body.SetVelocity(body.GetTransform().Forward() * (kmh / 3.6f));
    }
    // The speed is written again before each step, because throttle, brakes and contacts change it
    // during the step. One step is 0.02 s, so 50 frames make a second.
    void HoldFor(Rigidbody& body, float kmh, int frames) {
        for (int i = 0; i < frames; ++i) {
            Hold(body, kmh);
            Steps(1);
        }
    }
    // Floating with no gravity, the wheels touch nothing.
    static void Weightless() { Physics::SetGravity({0.0f, 0.0f, 0.0f}); }
    // Returns a reference, so the tests set the hero's stamina and read it back through the same
    // call.
    float& Stamina() { return hero->stats.stamina.Current; }

    Game::Character::PlayerInteractionsManager* interactions = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Motorcycle

TEST_F(TwoWheelerTest, TheMotorbikesSteeringLockShrinksToThreeQuartersAtTopSpeed) {
    Weightless();
    struct Case {
        float kmh;
        float angle;
    };
    // The expected lock falls in a straight line from 40 degrees at rest to 0.75 * 40 = 30 at top
    // speed. Halfway, at 60 km/h, it is 40 - 0.5 * 10 = 35.
    for (const Case c : {Case{0.0f, 40.0f}, Case{0.5f * TopSpeed, 35.0f}, Case{TopSpeed, 30.0f}}) {
        SCOPED_TRACE(c.kmh);
        CountingMoto& ride = Moto({0.0f, 20.0f, 0.0f});
        Sticks(0.0f, 1.0f);
        // Sixty steps are 1.2 s, time for the steering to reach the full stick before it is
        // measured.
        HoldFor(*ride.MainRigidbody, c.kmh, 60);
        EXPECT_NEAR(ride.steerInput, 1.0f, 1e-4f);
        EXPECT_NEAR(ride.FrontSteerAngle(), c.angle, 0.3f);
        Destroy(&ride.Vehicle->GetSceneObject());
        // One step lets the destruction go through before the next case builds its bike in the
        // same place.
        Steps(1);
    }
}

TEST_F(TwoWheelerTest, TheMotorbikeLeansByItsSpeedInTheFirstGearAndFullyAbove) {
    Ground(200.0f);
    struct Case {
        float kmh;
        // Degrees about z, negative when the stick is to the right. Within the first gear the lean
        // is speed * 35 / 120, so 6 km/h gives 1.75 and 12 km/h gives 3.5. At 60 km/h, past the
        // band, it is the full 35.
        float roll;
    };
    // The first gear band ends at 0.14 of the top speed, 16.8 km/h.
    for (const Case c : {Case{6.0f, -6.0f * 35.0f / TopSpeed},
                         Case{12.0f, -12.0f * 35.0f / TopSpeed}, Case{60.0f, -35.0f}}) {
        SCOPED_TRACE(c.kmh);
        // Starting far back leaves room ahead: 120 steps at 60 km/h cover 2.4 s * 16.7 m/s = 40 m.
        CountingMoto& ride = Moto({0.0f, 0.05f, -150.0f});
        Steps(20);
        // The lean is measured for a bike on its wheels, so a bike that has not settled ends the
        // test here.
        ASSERT_TRUE(ride.AnyWheelGrounded());
        Sticks(0.0f, 1.0f);
        Rigidbody& body = *ride.MainRigidbody;
        HoldFor(body, c.kmh, 120);
        // Euler angles may come back as 0 to 360. DeltaAngle makes them signed, so 325 reads as
        // -35.
        const float roll = Mathf::DeltaAngle(0.0f, Quat::EulerAngles(body.Rotation()).z);
        // The tolerance is well below the 1.75 degrees between the first two cases, so a lean that
        // ignored speed would fail.
        EXPECT_NEAR(roll, c.roll, 0.6f);
        Destroy(&ride.Vehicle->GetSceneObject());
        Steps(1);
    }
}

TEST_F(TwoWheelerTest, ThrottleBackReversesAtAQuarterTorqueOnlyNearAStandstill) {
    Weightless();
    struct Case {
        const char* what;
        float kmh;
        // A quarter of 1500 is 375, negative for reverse. It is given at rest and at 7 km/h
        // backwards but is gone by 18 km/h, so the limit lies between those two. Rolling forwards,
        // the same stick brakes instead, with 500 in front and 2500 behind.
        float motor, frontBrake, rearBrake;
        // Stays true at 18 km/h backwards, where the motor already gives nothing, so it tells the
        // direction and not whether torque is applied.
        bool reversing;
    };
    for (const Case c : {Case{"at rest", 0.0f, -375.0f, 0.0f, 0.0f, true},
                         Case{"backwards at 7 km/h", -7.0f, -375.0f, 0.0f, 0.0f, true},
                         Case{"backwards at 18 km/h", -18.0f, 0.0f, 0.0f, 0.0f, true},
                         Case{"forwards at 18 km/h", 18.0f, 0.0f, 500.0f, 2500.0f, false}}) {
        SCOPED_TRACE(c.what);
        CountingMoto& ride = Moto({0.0f, 20.0f, 0.0f});
        // Stick fully back in each case. The speed the body is held at is what decides between
        // braking and reversing.
        Sticks(-1.0f);
        HoldFor(*ride.MainRigidbody, c.kmh, 3);
        EXPECT_EQ(ride.reversing, c.reversing);
        EXPECT_NEAR(ride.RearWheelCollider->MotorTorque(), c.motor, 1.0f);
        EXPECT_NEAR(ride.FrontWheelCollider->BrakeTorque(), c.frontBrake, 1.0f);
        EXPECT_NEAR(ride.RearWheelCollider->BrakeTorque(), c.rearBrake, 1.0f);
        Destroy(&ride.Vehicle->GetSceneObject());
        Steps(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Both

TEST_F(TwoWheelerTest, AHardHitOrAnyHitInTheAirThrowsTheRiderOff) {
    struct Case {
        const char* what;
        bool motorbike;
        // The size counts, not the sign: -15 throws like 15. The motorbike's limit lies above 14.9
        // and at most at 15, the bicycle's between 14.7 and 14.8. With no wheel on the ground an
        // impact of 1 is enough.
        float impact;
        bool airborne;
        bool thrown;
    };
    for (const Case c : {Case{"motorbike at 15", true, 15.0f, false, true},
                         Case{"motorbike at -15", true, -15.0f, false, true},
                         Case{"motorbike at 14.9", true, 14.9f, false, false},
                         Case{"motorbike in the air", true, 1.0f, true, true},
                         Case{"bicycle at 14.8", false, 14.8f, false, true},
                         Case{"bicycle at 14.7", false, 14.7f, false, false},
                         Case{"bicycle in the air", false, 1.0f, true, true}}) {
        SCOPED_TRACE(c.what);
        // Gravity is global and an airborne case sets it to zero, so each case starts by putting
        // it back.
        Physics::SetGravity({0.0f, -9.81f, 0.0f});
        SceneObject* ground = Ground(20.0f);
        if (c.airborne) Weightless();
        const Vector3 at{0.0f, c.airborne ? 10.0f : 0.05f, 0.0f};
        int drops = 0;
        if (c.motorbike) {
            CountingMoto& ride = Moto(at);
            // These 0.4 s let the wheels settle on the ground. Without them a grounded case could
            // still count as airborne, where any hit throws.
            Steps(20);
            ride.DropFromSpeed(c.impact);
            // Copied out before the vehicle is destroyed, since the ride goes with it.
            drops = ride.drops;
            Destroy(&ride.Vehicle->GetSceneObject());
        } else {
            CountingBike& ride = Bike(at);
            Steps(20);
            ride.DropFromSpeed(c.impact);
            drops = ride.drops;
            Destroy(&ride.Vehicle->GetSceneObject());
        }
        EXPECT_EQ(drops, c.thrown ? 1 : 0);
        // Each case lays its own ground, so the old one is removed before the next is made.
        Destroy(ground);
        Steps(1);
    }
}

TEST_F(TwoWheelerTest, AnythingButThePlayerOrASensorEnteringTheBikesTriggerThrowsTheRider) {
    LayerTable::SetName(12, "CollisionSensor");
    // The number is kept in a static and could hold a value from earlier use. It is reset after
    // layer 12 gets its name and before Init runs.
    Game::Vehicle::BikeTrigger::collisionSensorLayerNumber = -1;
    CountingBike& ride = Bike({0.0f, 20.0f, 0.0f});
    SceneObject* t = SceneObject::Create("BikeTrigger");
    t->GetTransform().SetParent(&ride.Vehicle->GetTransform(), false);
    auto* trigger = t->AddComponent<Game::Vehicle::BikeTrigger>();
    trigger->Init();
    auto collider = [&](const char* name, int layer, Transform* parent) -> Collider& {
        // The boxes stand 30 m away and the test takes no steps, so physics reports no contact of
        // its own. The drops counted come from the OnTriggerEnter calls made by hand.
        SceneObject* o = Box(name, {30.0f, 0.0f, 0.0f}, Vec3::One, layer);
        if (parent) o->GetTransform().SetParent(parent);
        return *o->GetComponent<Collider>();
    };
    Collider& wall = collider("Wall", BodyLayers::SimpleStatic, nullptr);
    Collider& sensor = collider("Sensor", 12, nullptr);
    Collider& heroPart = collider("HeroArm", BodyLayers::Character, &hero->GetTransform());

    // The same wall is passed in twice, first on foot and later while riding. The inVehicle flag
    // is what changes between the two calls.
    trigger->OnTriggerEnter(wall);
    EXPECT_EQ(ride.drops, 0) << "not while the player is on foot";
    interactions->inVehicle = true;
    trigger->OnTriggerEnter(heroPart);
    trigger->OnTriggerEnter(sensor);
    EXPECT_EQ(ride.drops, 0) << "the player's own colliders and sensors are ignored";
    trigger->OnTriggerEnter(wall);
    EXPECT_EQ(ride.drops, 1);
    // Put back so that the teardown does not run with the player still marked as riding.
    interactions->inVehicle = false;
}

// ---------------------------------------------------------------------------------------------
// Bicycle

TEST_F(TwoWheelerTest, PedallingCostsStaminaAndATiredRiderCannotPedalButStillBrakes) {
    Weightless();
    struct Case {
        const char* what;
        float stamina;
        float vertical;
        float kmh;
        // Pedalling gives 1500 when fresh. At 10 stamina it gives no torque and a light rear brake
        // of 100 instead, while full braking at 2500 and reversing at -300 still work.
        float motor, rearBrake;
        // A second of pedalling costs 1, so 50 becomes 49, and the tired rider who still pushes
        // pays too, from 10 to 9. A value of -1 means that stamina is not checked.
        float staminaAfterASecond;
    };
    for (const Case c : {Case{"fresh, pedalling", 50.0f, 1.0f, 0.0f, 1500.0f, 0.0f, 49.0f},
                         Case{"tired, pedalling", 10.0f, 1.0f, 0.0f, 0.0f, 100.0f, 9.0f},
                         Case{"tired, braking", 10.0f, -1.0f, 18.0f, 0.0f, 2500.0f, -1.0f},
                         Case{"tired, reversing", 10.0f, -1.0f, -3.0f, -300.0f, 0.0f, -1.0f}}) {
        SCOPED_TRACE(c.what);
        CountingBike& ride = Bike({0.0f, 20.0f, 0.0f});
        Stamina() = c.stamina;
        // A delay of 100 s keeps the refill out of the one second measured, so the change is the
        // cost alone.
        hero->StaminaRefillDelay = 100.0f;
        Sticks(c.vertical);
        HoldFor(*ride.MainRigidbody, c.kmh, 50);
        EXPECT_NEAR(ride.RearWheelCollider->MotorTorque(), c.motor, 1.0f);
        EXPECT_NEAR(ride.RearWheelCollider->BrakeTorque(), c.rearBrake, 1.0f);
        if (c.staminaAfterASecond >= 0.0f) {
            EXPECT_NEAR(Stamina(), c.staminaAfterASecond, 0.1f);
        }
        Destroy(&ride.Vehicle->GetSceneObject());
        Steps(1);
    }
}

TEST_F(TwoWheelerTest, TheBicycleTakesNoInputUntilTheRiderIsSeated) {
    Weightless();
    CountingBike& ride = Bike({0.0f, 20.0f, 0.0f}, SeatedBikeRide);
    Stamina() = 50.0f;
    // The sticks are held full from the start, so a MotorInput of zero below means the ride holds
    // the input back.
    Sticks(1.0f, 1.0f);
    Steps(10);
    EXPECT_FLOAT_EQ(ride.MotorInput, 0.0f) << "not before the rider is in";
    // The vehicle is named before the flag is raised, so no step sees the player riding without
    // knowing which vehicle.
    interactions->LastDrivableVehicle = ride.Vehicle.Get();
    interactions->inVehicle = true;
    // The blend onto the seat, two frames and the mount.
    Steps(static_cast<int>((0.3f + 0.5f) / 0.02f));
    // 0.8 s / 0.02 s is 40 steps, which covers the blend and the mount but not the two extra
    // frames. The four steps that follow pass those.
    EXPECT_FLOAT_EQ(ride.MotorInput, 0.0f) << "not while mounting";
    Steps(4);
    EXPECT_FLOAT_EQ(ride.MotorInput, 1.0f);
    EXPECT_FLOAT_EQ(ride.steerInput, 1.0f);
    EXPECT_TRUE(ride.GetComponent<Game::Vehicle::BikeAnimatorController>()->sit);
    interactions->inVehicle = false;
}

TEST_F(TwoWheelerTest, AJumpNeedsTheRearWheelOnTheGroundAndCostsThreeStamina) {
    Ground(20.0f);
    struct Case {
        const char* what;
        float height;
        bool jumps;
    };
    for (const Case c : {Case{"on the ground", 0.05f, true}, Case{"in the air", 6.0f, false}}) {
        SCOPED_TRACE(c.what);
        CountingBike& ride = Bike({0.0f, c.height, 0.0f});
        // On the ground, 0.6 s let the bike settle. In the air two steps are enough, and it is
        // still near 6 m when the button goes down.
        Steps(c.jumps ? 30 : 2);
        ASSERT_EQ(ride.RearWheelCollider->IsGrounded(), c.jumps);
        // Set after the settling steps, so the stamina compared below starts at exactly 50.
        Stamina() = 50.0f;
        hero->StaminaRefillDelay = 100.0f;
        const float before = ride.MainRigidbody->Velocity().y;
        VirtualInput::SetButtonDown("Jump");
        // The button is down for one step, and another passes after its release, so the push has
        // reached the velocity by the time it is read.
        Steps(1);
        VirtualInput::SetButtonUp("Jump");
        Steps(1);
        // Taken against the speed before the press, because the airborne bike is already falling.
        // Two more steps of gravity add about -9.81 * 0.04 = -0.39, so without a jump the
        // difference is below zero.
        const float rise = ride.MainRigidbody->Velocity().y - before;
        if (c.jumps) {
            EXPECT_GT(rise, 2.0f);
            EXPECT_NEAR(Stamina(), 47.0f, 0.1f);
        } else {
            EXPECT_LT(rise, 0.0f) << "it only falls";
            EXPECT_NEAR(Stamina(), 50.0f, 0.1f);
        }
        Destroy(&ride.Vehicle->GetSceneObject());
        Steps(1);
    }
}

TEST_F(TwoWheelerTest, AnAirborneWheelGrowsToHalfAgainAndShrinksBackOnTheGround) {
    Ground(20.0f);
    CountingBike& ride = Bike({0.0f, 8.0f, 0.0f});
    WheelCollider& rear = *ride.RearWheelCollider;
    Steps(3);
    // Growth comes in whole ticks and not smoothly: after 0.06 s the radius has already gained the
    // full 0.1, where a smooth rate would give 0.40.
    EXPECT_NEAR(rear.Radius(), 0.34f + 0.1f, 1e-4f) << "0.1 m for each 0.1 s";
    StepSeconds(1.0f);
    // A second tick would make 0.54, so the cap of 1.5 * 0.34 = 0.51 applies. After about 1.06 s
    // the bike has fallen some 5.5 m of its 8 and is still in the air.
    EXPECT_NEAR(rear.Radius(), 1.5f * 0.34f, 1e-4f) << "no more than half again";
    // Down: 0.2 m comes off each 0.1 s.
    ride.MainRigidbody->SetPosition({0.0f, 0.2f, 0.0f});
    StepSeconds(1.5f);
    // From 0.51 a single 0.2 tick would give 0.31, so landing on 0.34 shows that shrinking stops
    // at the wheel's own radius.
    EXPECT_NEAR(rear.Radius(), 0.34f, 1e-4f);
}

}  // namespace
