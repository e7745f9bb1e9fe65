// The car's ride on a flat test ground: top speed forwards and backwards, the limit that stops
// the pull, braking, gears and their lock-out, the brake lights and squeal, the engine's clip
// and pitch, the ground tests, sparks, and how the car holds the road at speed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CarBodyBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Vehicle::CarController;
using Game::Vehicle::CarSpecific;
using Game::Vehicle::DrivableCar;
using Game::Vehicle::VehicleStatus;
using Testing::BodyLayers;

// The keys under which SetUp registers the templates. The helpers and tests look them up with the
// same constants, so a body's controller prefab and the pool's ride come from one template.
constexpr const char* CarRide = "TestCarRide";
constexpr const char* CarData = "TestCarData";
constexpr const char* Sparks = "TestSparks";
constexpr const char* DoorCarData = "TestDoorCarData";

// 4800 samples on one channel at 48000 Hz make a clip of 0.1 s. Each gear gets a clip of its own,
// so the engine loop test can tell the loops apart by comparing clips.
AudioClipPtr Clip(const char* name) {
    return AudioClip::Create(name, 4800, 1, 48000);
}

// The usual order in a test is Car or SettledCar, then Drive, then Pedals, then steps of 0.02 s
// (50 to a second). Pedals changes nothing on the car by itself; the ride has to be stepped to act
// on it.
class CarTest : public Testing::BodyTest {
protected:
    // These initialisers use the base fixture's world, which is built first, and run before SetUp,
    // so both systems are there when the first template or car is made.
    Engine::InputSystem& input = world.AddSystem<Engine::InputSystem>(true);
    Engine::AudioSystem& audio = world.AddSystem<Engine::AudioSystem>(true);

    // The base fixture is set up first, since everything here builds on its world. The templates
    // only store recipes; the cars are made later by the tests.
    void SetUp() override {
        BodyTest::SetUp();
        Template::Register(CarRide, [](SceneObject& root) { root.AddComponent<CarController>(); });
        // Car data with two taillights and three engine loops.
        Template::Register(CarData, [](SceneObject& root) {
            auto* specific = root.AddComponent<CarSpecific>();
            for (const char* name : {"TaillightL", "TaillightR"}) {
                SceneObject* lamp = SceneObject::Create(name);
                lamp->GetTransform().SetParent(&root.GetTransform(), false);
                // The lamps start switched off, so a lit lamp in a test means that the ride turned
                // it on.
                lamp->SetActive(false);
                specific->Taillights.emplace_back(lamp);
            }
            // One loop each for gears 0, 1 and 2. Higher gears stay on the last one, which the
            // engine loop test checks up to gear 4.
            specific->EngineSounds = {Clip("Gear0"), Clip("Gear1"), Clip("Gear2")};
            specific->GearShiftSound = Clip("Shift");
            specific->BrakeSound = Clip("Squeal");
        });
        // An empty object is enough, because the sparks test counts the items taken from the pool
        // and looks at nothing else.
        Template::Register(Sparks, [](SceneObject&) {});
        // Car data with a door that opens on "LeftOpen" and plays for a second.
        Template::Register(DoorCarData, [](SceneObject& root) {
            auto* specific = root.AddComponent<CarSpecific>();
            specific->GetOutAnimationTime = 1.0f;
            auto doors = std::make_shared<AnimatorController>();
            // The bool drives no transition: it is there for the ride to write and the door test
            // to read back. The trigger alone opens the door.
            doors->AddParameter(CarSpecific::EnterInCarAnimatorBool,
                                AnimatorControllerParameterType::Bool);
            doors->AddParameter(CarSpecific::LeftDoorOpenTrigger,
                                AnimatorControllerParameterType::Trigger);
            AnimatorControllerLayer layer;
            AnimatorState closed, open;
            closed.name = "Closed";
            open.name = "Open";
            AnimatorStateTransition opening;
            opening.destinationState = "Open";
            // With no blend time the door counts as open as soon as the trigger is taken, so the
            // test can look for the state after two steps.
            opening.duration = 0.0f;
            opening.conditions.push_back(
                {AnimatorConditionMode::If, CarSpecific::LeftDoorOpenTrigger, 0.0f});
            closed.transitions.push_back(opening);
            // The states are copied into the layer here, so the transition must already be in the
            // closed state; added to the local variable afterwards, it would be lost.
            layer.stateMachine.states = {closed, open};
            doors->layers.push_back(layer);
            auto* animator = root.AddComponent<Animator>();
            animator->SetController(doors);
            specific->CarAnimator = animator;
        });
        // The axes are kept by VirtualInput's static interface and not by this fixture, so
        // TearDown has to remove them by the same names before the next test creates them again.
        VirtualInput::CreateAxis(CarController::ThrottleAxeName);
        VirtualInput::CreateAxis(CarController::SteerAxeName);
        Ground(400.0f);
    }
    void TearDown() override {
        VirtualInput::RemoveAxis(CarController::ThrottleAxeName);
        VirtualInput::RemoveAxis(CarController::SteerAxeName);
        BodyTest::TearDown();
    }

    // A parked car facing +z: a box chassis on four wheel colliders (none when told), the front
    // two steered, a health child, and car data with two taillights when asked.
    DrivableCar& Car(const Vector3& at, bool withWheels = true, bool withCarData = false) {
        SceneObject* o = SceneObject::Create("Car");
        // The car stays inactive while its parts are added and its fields set, so it becomes
        // active, and then gets its Init, only once it is complete.
        o->SetActive(false);
        o->SetLayer(BodyLayers::BigDynamic);
        o->GetTransform().SetPosition(at);
        if (withWheels) {
            CarBody built = CarBodyBuilder::Build(*o);
            auto* steering = o->AddComponent<Game::Vehicle::SteeringWheels>();
            steering->Wheels = {built.FrontLeft(), built.FrontRight()};
        } else {
            // Without wheels the chassis is a plain box with a body of its own. SteeringWheels is
            // left out too, as there is nothing to steer.
            o->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
            o->AddComponent<Rigidbody>()->SetMass(1200.0f);
        }
        SceneObject* status = SceneObject::Create("Status");
        status->GetTransform().SetParent(&o->GetTransform(), false);
        status->AddComponent<VehicleStatus>();
        auto* car = o->AddComponent<DrivableCar>();
        car->VehicleControllerPrefab = Template::Get(CarRide);
        if (withCarData) {
            car->VehicleSpecificPrefab =
                Template::Get(CarData)->GetComponent<Game::Vehicle::CarSpecific>();
            auto* sounds = o->AddComponent<Game::Vehicle::VehicleSound>();
            // A decoy for the engine sound: the gear test expects the loops of the car data, so
            // the ride must not end up playing this body loop.
            sounds->EngineSounds = {Clip("BodyLoop")};
            car->SoundsPrefab = sounds;
        }
        o->SetActive(true);
        car->Init();
        return *car;
    }

    // The ride taken as the body takes it, with an engine and a brake source when asked.
    CarController& Drive(DrivableCar& car, bool withSources = false) {
        // The ride comes from the pool under the same template that the car names as its
        // controller prefab. It is parented to the car and given its sources before Init, so Init
        // finds everything in place.
        auto* ride = pool->GetFromPool<CarController>(*Template::Get(CarRide));
        ride->GetTransform().SetParent(&car.GetTransform(), false);
        if (withSources) {
            auto* engine = ride->GetSceneObject().AddComponent<AudioSource>();
            engine->Loop = true;
            ride->EngineAudioSource = engine;
            // The squeal gets a source on a child object, apart from the engine's looping one, so
            // that starting or stopping one leaves the other alone.
            SceneObject* brake = SceneObject::Create("Brake");
            brake->GetTransform().SetParent(&ride->GetTransform(), false);
            ride->BrakeAudioSource = brake->AddComponent<AudioSource>();
        }
        // The car is told of its ride before the ride's Init runs, so the two already refer to
        // each other during it.
        car.controller = ride;
        ride->Init(car);
        return *ride;
    }

    // The values hold until the next call, so a test sets them once and steps many times. Leaving
    // out the steering sets it back to straight ahead.
    static void Pedals(float throttle, float steer = 0.0f) {
        VirtualInput::SetAxis(CarController::ThrottleAxeName, throttle);
        VirtualInput::SetAxis(CarController::SteerAxeName, steer);
    }

    // The car settles on its wheels first.
    DrivableCar& SettledCar(bool withCarData = false, float z = -300.0f) {
        // The start far back on -z leaves room for long runs: at 100 km/h a car covers about 556 m
        // in 20 s, from z -300 to about 256. It drops 0.1 m and has 50 steps, one second, to come
        // to rest.
        DrivableCar& car = Car({0.0f, 0.1f, z}, true, withCarData);
        Steps(50);
        return car;
    }
};

// ---------------------------------------------------------------------------------------------
// Speed limits

TEST_F(CarTest, FullThrottleReachesTopSpeedAndNoMore) {
    DrivableCar& car = SettledCar();
    CarController& ride = Drive(car);
    // Taken after settling, so the later check on sinking compares with the height on loaded
    // springs and not with the height at which the car was placed.
    const float rest = car.GetTransform().Position().y;
    Pedals(1.0f);
    float fastest = 0.0f, lowest = rest;
    for (int i = 0; i < 20 * 50; ++i) {
        Steps(1);
        fastest = std::max(fastest, ride.Speed());
        lowest = std::min(lowest, car.GetTransform().Position().y);
    }
    EXPECT_GT(fastest, 0.95f * car.MaxSpeed);
    EXPECT_LT(fastest, 1.1f * car.MaxSpeed);
    // The car rides on its springs at speed: it neither sinks into the road nor takes off.
    EXPECT_GT(lowest, rest - 0.1f);
    EXPECT_LT(std::fabs(car.GetTransform().Position().x), 2.0f) << "it drove straight";
    // An up axis within 0.99 of vertical allows a tilt of about 8 degrees.
    EXPECT_GT(Vec3::Dot(car.GetTransform().Up(), Vec3::Up), 0.99f);
}

TEST_F(CarTest, FullReverseFromAStandstillDrivesBackwardsToHalfTheTopSpeed) {
    // Reversing runs towards -z, so this car starts in the middle: 15 s at 50 km/h is about 208 m,
    // which from -300 would end beyond -500.
    DrivableCar& car = SettledCar(false, 0.0f);
    CarController& ride = Drive(car);
    Pedals(-1.0f);
    Steps(1);
    EXPECT_FALSE(ride.IsBraking()) << "below 1 km/h the throttle back reverses";
    float fastest = 0.0f;
    for (int i = 0; i < 15 * 50; ++i) {
        Steps(1);
        EXPECT_FALSE(ride.IsBraking());
        // Speed is negative in reverse, so the fastest moment is the minimum. For a top speed of
        // 100 the bounds below are -47.5 and -55 km/h.
        fastest = std::min(fastest, ride.Speed());
    }
    EXPECT_LT(fastest, -0.95f * 0.5f * car.MaxSpeed);
    EXPECT_GT(fastest, -1.1f * 0.5f * car.MaxSpeed);
}

// At the limit the car neither pulls nor drives its wheels (left driving, as the wheels were,
// they pushed a car with a 100 km/h limit on to 166 km/h); throttle against the motion always
// brakes.
TEST_F(CarTest, AtTopSpeedTheCarCoastsWhileBrakingAlwaysActs) {
    DrivableCar& car = SettledCar();
    // The limit is lowered before Drive, so it already applies when the ride starts.
    car.MaxSpeed = 40.0f;
    CarController& ride = Drive(car);
    Pedals(1.0f);
    ASSERT_TRUE(StepUntil(20.0f, [&] { return ride.Speed() >= 40.0f; }));
    Engine::WheelCollider* wheel = ride.Wheels().front().Get();
    float fastest = 0.0f;
    for (int i = 0; i < 5 * 50; ++i) {
        Steps(1);
        fastest = std::max(fastest, ride.Speed());
        if (ride.Speed() >= 40.0f) {
            // An ASSERT, so the first step that still drives the wheel ends the test instead of
            // reporting up to 250 failures.
            ASSERT_FLOAT_EQ(wheel->MotorTorque(), 0.0f);
        }
    }
    EXPECT_LT(fastest, 42.0f);
    EXPECT_GT(ride.Speed(), 38.0f);

    // Throttle against the motion brakes with the full torque, and the car stops.
    Pedals(-1.0f);
    // The pedals are read during a step, so one must pass before the braking state and the torques
    // can show the change.
    Steps(1);
    EXPECT_TRUE(ride.IsBraking());
    EXPECT_FLOAT_EQ(wheel->BrakeTorque(), CarController::PullForce);
    EXPECT_FLOAT_EQ(wheel->MotorTorque(), 0.0f);
    const float from = car.GetTransform().Position().z;
    // The wait ends at 1 km/h because below that the same pedal begins to reverse the car, and the
    // distance measured next would no longer be a stopping distance.
    EXPECT_TRUE(StepUntil(5.0f, [&] { return ride.Speed() < 1.0f; })) << ride.Speed();
    // 40 km/h is 11.1 m/s, so stopping within 25 m takes a mean deceleration of about 2.5 m/s² or
    // more.
    EXPECT_LT(car.GetTransform().Position().z - from, 25.0f) << "stopping distance from 40 km/h";
}

TEST_F(CarTest, TheHandBrakeStopsTheCarWhileTheThrottleIsHeld) {
    DrivableCar& car = SettledCar();
    CarController& ride = Drive(car);
    Pedals(1.0f);
    ASSERT_TRUE(StepUntil(10.0f, [&] { return ride.Speed() > 40.0f; }));
    // The button stays down until SetButtonUp, and the throttle is still at full. That is why the
    // car can drive on by itself after the release.
    VirtualInput::SetButtonDown(CarController::HandBrakeButtonName);
    EXPECT_TRUE(StepUntil(5.0f, [&] { return ride.Speed() < 1.0f; })) << ride.Speed();
    VirtualInput::SetButtonUp(CarController::HandBrakeButtonName);
    EXPECT_TRUE(StepUntil(3.0f, [&] { return ride.Speed() > 10.0f; })) << "let go, it drives on";
}

TEST_F(CarTest, AMissingTopSpeedStatCountsAsOneAndAPresentOneScalesTheGears) {
    struct Case {
        const char* name;
        bool hasStat;
        float statValue;
        float band;
    } cases[] = {
        {"no hero stats at all", false, 0.0f, 14.0f},
        {"upgraded top speed", true, 1.1f, 15.4f},
    };
    // The hero holds the stats that the cases edit, and stands well away from the car.
    Hero({50.0f, 0.0f, 50.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is emptied for each case, so the first one really has no stat and the second
        // has just one.
        hero->stats.upgradeValues.m_Details.clear();
        if (c.hasStat) {
            Game::Character::Stats::StatsMas stat;
            stat.stat = StatsList::DrivingMaxSpeed;
            // All six entries hold the same value, so the result does not depend on which upgrade
            // level is read. The stat is in place before Drive starts the ride.
            stat.values.assign(6, c.statValue);
            hero->stats.upgradeValues.m_Details.push_back(stat);
        }
        DrivableCar& car = Car({0.0f, 0.1f, 0.0f});
        CarController& ride = Drive(car);
        EXPECT_NEAR(ride.SpeedToNextGear(), c.band, 1e-3f);
        EXPECT_NEAR(ride.ShiftGearTimeOut(), 1.19f, 0.01f) << "the same for any top speed";
        // The limit grows with the band: at 1.1 the band is 14 * 1.1 = 15.4 and the expected speed
        // 50 * 15.4 / 14 = 55.
        EXPECT_NEAR(ride.CalcMaxSpeed(true), 50.0f * c.band / 14.0f, 1e-3f);
        Destroy(&car.GetSceneObject());
        // The step lets the destruction take effect before the next case puts a car in the same
        // place.
        Steps(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Gears

TEST_F(CarTest, GearsShiftUpOneBandAtATimeAfterTheLockOutAndFallToZeroAtAStandstill) {
    DrivableCar& car = SettledCar();
    CarController& ride = Drive(car);
    const float n = ride.SpeedToNextGear();
    ASSERT_NEAR(ride.ShiftGearTimeOut(), 1.19f, 0.01f);

    // A light throttle below 0.2 never shifts.
    Pedals(0.15f);
    // Two seconds is longer than the lock-out of about 1.19 s, so it is the light throttle that
    // holds gear 0 and not the lock-out.
    Steps(100);
    EXPECT_GT(ride.Speed(), 0.1f);
    EXPECT_EQ(ride.CurrentGear(), 0);

    Pedals(1.0f);
    struct Shift {
        int gear;
        float speed;
        float time;
    };
    std::vector<Shift> shifts;
    int gear = ride.CurrentGear();
    for (int i = 0; i < 25 * 50 && ride.CurrentGear() < 6; ++i) {
        // The speed is read before the step, since the shift is decided within it and the speed
        // afterwards may already have changed.
        const float before = ride.Speed();
        Steps(1);
        if (ride.CurrentGear() != gear) {
            shifts.push_back({ride.CurrentGear(), before, static_cast<float>(i) * 0.02f});
            gear = ride.CurrentGear();
        }
    }
    ASSERT_EQ(shifts.size(), 6u);
    for (size_t i = 0; i < shifts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shifts[i].gear, static_cast<int>(i) + 1) << "one gear at a time, upwards";
        // Gears 0 and 1 both leave above one band; gear g above g bands.
        const float band = static_cast<float>(std::max<size_t>(i, 1));
        EXPECT_GT(shifts[i].speed, band * n - 1.0f);
        if (i > 0) {
            // Times are whole steps of 0.02 s, so the slack of 0.03 covers a shift that is
            // recorded one step off.
            EXPECT_GE(shifts[i].time - shifts[i - 1].time, ride.ShiftGearTimeOut() - 0.03f);
        }
    }
    EXPECT_LE(ride.GearEffect(), 1.0f);

    // Braking to a standstill and pulling back: the gear falls back to 0.
    Pedals(-1.0f);
    ASSERT_TRUE(StepUntil(10.0f, [&] { return ride.Speed() < 0.0f; }));
    // 80 steps are 1.6 s, more than one lock-out, so a downshift still waiting has time to happen.
    Steps(80);
    EXPECT_EQ(ride.CurrentGear(), 0);
}

// ---------------------------------------------------------------------------------------------
// Brake lights, squeal, engine sound

TEST_F(CarTest, BrakeLightsFollowBrakingAndTheSquealPlaysOnlyAboveTheFirstBandOnTheGround) {
    DrivableCar& car = SettledCar(true);
    CarController& ride = Drive(car, true);
    // The ride holds its data as the general vehicle type; the taillights need the car type. A
    // null here means that the ride did not take up the car data.
    auto* data = dynamic_cast<CarSpecific*>(ride.VehicleSpecific.Get());
    ASSERT_NE(data, nullptr);
    AudioSource* squeal = ride.BrakeAudioSource.Get();
    // True only with both lamps lit, so the checks for darkness would pass with just one of them
    // off.
    auto lights = [&] {
        return data->Taillights[0]->ActiveSelf() && data->Taillights[1]->ActiveSelf();
    };

    Pedals(1.0f);
    // Two bands leave a margin: after the first steps of braking the car is still above the first
    // band, where the squeal is due.
    ASSERT_TRUE(StepUntil(10.0f, [&] { return ride.Speed() > 2.0f * ride.SpeedToNextGear(); }));
    EXPECT_FALSE(lights());
    Pedals(-1.0f);
    Steps(2);
    EXPECT_TRUE(lights());
    EXPECT_TRUE(squeal->IsPlaying());
    // Lifted off the ground, the squeal stops; the lights stay on.
    car.MainRigidbody()->SetPosition(car.GetTransform().Position() + Vec3::Up * 3.0f);
    // Body and transform are moved together, so the next step starts with both off the ground. The
    // brake pedal stays pressed throughout.
    car.GetTransform().SetPosition(car.GetTransform().Position() + Vec3::Up * 3.0f);
    Steps(2);
    EXPECT_FALSE(squeal->IsPlaying());
    EXPECT_TRUE(lights());
    ASSERT_TRUE(StepUntil(5.0f, [&] { return ride.OnGround(); }));

    // Braking slowly, within the first band: lights without squeal.
    ASSERT_TRUE(StepUntil(10.0f, [&] { return ride.Speed() < 0.8f * ride.SpeedToNextGear(); }));
    // The squeal is silenced by hand, so if it plays after the next steps the ride must have
    // started it again at this low speed.
    squeal->Stop();
    Steps(2);
    EXPECT_TRUE(lights());
    EXPECT_FALSE(squeal->IsPlaying());
    Pedals(0.0f);
    Steps(1);
    EXPECT_FALSE(lights());
}

TEST_F(CarTest, EachGearChangeSwapsTheEngineLoopAndTheReleasedThrottleLetsThePitchFall) {
    DrivableCar& car = SettledCar(true);
    CarController& ride = Drive(car, true);
    AudioSource* engine = ride.EngineAudioSource.Get();
    const auto& loops = dynamic_cast<CarSpecific*>(ride.VehicleSpecific.Get())->EngineSounds;
    // No step has run yet, so the first loop and the starting pitch must come from the ride's
    // Init.
    EXPECT_EQ(engine->Clip(), loops[0]);
    EXPECT_FLOAT_EQ(engine->Pitch, CarController::StartPitch);

    Pedals(1.0f);
    for (int i = 0; i < 20 * 50 && ride.CurrentGear() < 4; ++i) {
        Steps(1);
        // Gears past the last loop keep it: gear 1 expects loop 1, gears 2, 3 and 4 all expect
        // loop 2.
        const size_t expected = std::min<size_t>(static_cast<size_t>(ride.CurrentGear()), 2);
        ASSERT_EQ(engine->Clip(), loops[expected]) << "gear " << ride.CurrentGear();
    }
    EXPECT_TRUE(engine->IsPlaying());
    const float driving = engine->Pitch;

    Pedals(0.0f);
    // Two seconds give the pitch time to sink all the way, so the check below can ask for its
    // resting value and not merely for a lower one.
    Steps(100);
    EXPECT_TRUE(ride.ReducePitch());
    EXPECT_LT(engine->Pitch, driving);
    EXPECT_NEAR(engine->Pitch, 0.45f, 0.02f) << "the low end of the band";
    Pedals(1.0f);
    EXPECT_TRUE(StepUntil(3.0f, [&] { return !ride.ReducePitch(); }));
}

// ---------------------------------------------------------------------------------------------
// Ground, exit, sparks

TEST_F(CarTest, ACarWithoutWheelsCountsAsGroundedButMayNotBeLeftNormally) {
    DrivableCar& car = Car({0.0f, 0.5f, 0.0f}, false);
    CarController& ride = Drive(car);
    // No step has run since the car was made, so this answer cannot come from a measured contact.
    EXPECT_TRUE(ride.OnGround());
    EXPECT_FALSE(ride.EnabledToExit());

    DrivableCar& wheeled = Car({20.0f, 0.1f, 0.0f});
    // The second car gets 0.6 s to drop onto its wheels before it is asked about leaving; it
    // stands 20 m aside, clear of the first.
    Steps(30);
    CarController& other = Drive(wheeled);
    EXPECT_TRUE(other.EnabledToExit());
}

TEST_F(CarTest, OnlyAFastGlancingHitStrikesSparks) {
    SceneObject* sparks = Template::Get(Sparks);
    DrivableCar& car = Car({0.0f, 0.5f, 0.0f}, false);
    CarController& ride = Drive(car);
    ride.ScratchParticles = sparks;
    struct Case {
        const char* name;
        Vector3 relative;
        bool strikes;
    } cases[] = {
        {"sliding along a wall at 10 m/s", {0.0f, 0.0f, 10.0f}, true},
        {"slow scrape at 2 m/s", {0.0f, 0.0f, 2.0f}, false},
        {"head on at 10 m/s", {10.0f, 0.0f, 0.0f}, false},
        {"at 60 degrees to the wall", {-8.7f, 0.0f, 5.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The collision is made by hand and passed straight to the ride, so speed and angle are
        // exact and no physics step is involved.
        Collision hit;
        hit.relativeVelocity = c.relative;
        ContactPoint p;
        p.point = {1.0f, 0.5f, 0.0f};
        p.normal = {-1.0f, 0.0f, 0.0f};
        hit.contacts.push_back(p);
        // Sparks from an earlier case may still be in use, so the difference is checked and not
        // the total.
        const int before = pool->ItemInUseCount;
        ride.Particles(hit);
        const int after = pool->ItemInUseCount;
        EXPECT_EQ(after - before, c.strikes ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Handling

TEST_F(CarTest, AtFullLockAtSpeedTheCarCirclesWithoutRollingOver) {
    DrivableCar& car = SettledCar();
    CarController& ride = Drive(car);
    Pedals(1.0f);
    ASSERT_TRUE(StepUntil(10.0f, [&] { return ride.Speed() > 60.0f; }));
    float leastUp = 1.0f;
    const Vector3 startHeading = car.GetTransform().Forward();
    float turned = 0.0f;
    Vector3 last = startHeading;
    for (int i = 0; i < 6 * 50; ++i) {
        Pedals(1.0f, 1.0f);
        Steps(1);
        leastUp = std::min(leastUp, Vec3::Dot(car.GetTransform().Up(), Vec3::Up));
        const Vector3 now = car.GetTransform().Forward();
        // The small turns of the steps are added up, because one angle between the first and last
        // heading cannot go past 180 degrees and would misread a longer turn.
        turned += Vec3::SignedAngle(last, now, Vec3::Up);
        last = now;
    }
    // An up axis of 0.8 is a lean of about 37 degrees.
    EXPECT_GT(leastUp, 0.8f) << "it leans but stays on its wheels";
    EXPECT_GT(turned, 90.0f) << "a right turn of at least a quarter circle";
    EXPECT_GT(car.GetTransform().Position().y, -0.5f);
}

// ---------------------------------------------------------------------------------------------
// The door

// Getting in swings the driver's door open for entering; getting out opens it for leaving and
// the ride ends only once the door animation has played. A ride whose body got in without the
// animation leaves the door alone and ends at once.
TEST_F(CarTest, TheDoorOpensForTheHeroAndTheRideEndsAfterItsAnimationOnTheWayOut) {
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "with the door animation" : "without it");
        // The first car is still there in the second round, so the second is placed 10 m to its
        // side.
        DrivableCar& car = Car({animated ? 0.0f : 10.0f, 0.1f, 0.0f});
        // The door data replaces the car's prefab after its own Init but before Drive, which is
        // when the ride gets its data.
        car.VehicleSpecificPrefab = Template::Get(DoorCarData)->GetComponent<CarSpecific>();
        CarController& ride = Drive(car);
        auto* data = dynamic_cast<CarSpecific*>(ride.VehicleSpecific.Get());
        ASSERT_NE(data, nullptr);
        Animator* door = data->CarAnimator.Get();
        ASSERT_NE(door, nullptr);
        // Set before Animate, and left alone until after DeInit, because the way in and the way
        // out both depend on it.
        car.AnimateGetInOut = animated;
        ride.Animate(car);
        Steps(2);
        EXPECT_EQ(door->GetBool(CarSpecific::EnterInCarAnimatorBool), animated);
        EXPECT_EQ(door->GetCurrentAnimatorStateInfo(0).IsName("Open"), animated);

        bool ended = false;
        // The callback writes to a local variable, so it must have run before this round ends; the
        // waits below see to that. Without the animation it runs inside DeInit itself.
        ride.DeInit([&] { ended = true; });
        EXPECT_FALSE(door->GetBool(CarSpecific::EnterInCarAnimatorBool)) << "out, not in";
        EXPECT_EQ(ended, !animated);
        // The door plays for 1 s: the ride must still be going at 0.9 s and have ended by 1.1 s.
        StepSeconds(data->GetOutAnimationTime - 0.1f);
        EXPECT_EQ(ended, !animated) << "not before the door has played";
        StepSeconds(0.2f);
        EXPECT_TRUE(ended);
    }
}

}  // namespace
