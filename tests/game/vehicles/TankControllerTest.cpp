// The tank's ride on a flat test ground: the tracks' torques for a spot turn, the speed limit,
// the brakes (coasting, throttle back, then reversing), steering while rolling back, the engine
// switched off by water, the effects handed back exactly once, and the engine's volume setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/sound/SoundManager.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Vehicle::DrivableTank;
using Game::Vehicle::TankController;
using Testing::BodyLayers;

constexpr const char* TankRide = "TestTankRide";
constexpr const char* Exhaust = "TestTankExhaust";
constexpr const char* Dirt = "TestTankDirt";

// Each test settles a tank, takes a ride from the pool with Drive, sets the sticks and reads the
// torques off the wheel colliders. The input and audio systems are added here because the ride
// reads axes and plays its engine sound.
class TankTest : public Testing::BodyTest {
protected:
    Engine::InputSystem& input = world.AddSystem<Engine::InputSystem>(true);
    Engine::AudioSystem& audio = world.AddSystem<Engine::AudioSystem>(true);

    void SetUp() override {
        BodyTest::SetUp();
        for (const char* effect : {Exhaust, Dirt})
            Template::Register(effect,
                               [](SceneObject& root) { root.AddComponent<ParticleSystem>(); });
        // The effect templates are fetched when a ride is built, so they must be registered by
        // then; the loop above sees to that. Both exhausts use the same template, so they draw on
        // the same pooled objects.
        Template::Register(TankRide, [](SceneObject& root) {
            auto* ride = root.AddComponent<TankController>();
            ride->EngineRunningAudioSource = root.AddComponent<AudioSource>();
            // 4800 samples at 48000 a second make a clip of a tenth of a second.
            ride->EngineRunningAudioClip = AudioClip::Create("Engine", 4800, 1, 48000);
            ride->NormalExhaustGas = Template::Get(Exhaust);
            ride->HeavyExhaustGas = Template::Get(Exhaust);
            ride->WheelSlipPrefab = Template::Get(Dirt);
        });
        VirtualInput::CreateAxis(TankController::VerticalAxe);
        VirtualInput::CreateAxis(TankController::HorizontalAxe);
        Ground(400.0f);
    }
    void TearDown() override {
        VirtualInput::RemoveAxis(TankController::VerticalAxe);
        VirtualInput::RemoveAxis(TankController::HorizontalAxe);
        // Drops the sound manager so that a level or a mute set in one test does not carry over
        // into the next.
        Game::Managers::SoundManager::DropInstance();
        BodyTest::TearDown();
    }

    // A tank facing +z: a 2 t box hull on three wheels a side, the third of each side the one
    // the turn is tested with, and an exhaust point at the back.
    DrivableTank& Tank(const Vector3& at) {
        // Built inactive so that the body, the status, the wheels and the exhaust point are in
        // place before the tank goes active; Init comes last.
        SceneObject* o = SceneObject::Create("Tank");
        o->SetActive(false);
        o->SetLayer(BodyLayers::BigDynamic);
        o->GetTransform().SetPosition(at);
        o->AddComponent<Rigidbody>()->SetMass(2000.0f);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({2.0f, 0.6f, 4.0f});
        // The hull reaches from 0.6 to 1.2 above the tank's origin, so it starts at the height of
        // the wheel centres and the wheels carry it clear of the ground.
        box->SetCenter({0.0f, 0.9f, 0.0f});
        SceneObject* status = SceneObject::Create("Status");
        status->GetTransform().SetParent(&o->GetTransform(), false);
        status->AddComponent<Game::Vehicle::VehicleStatus>();
        auto* tank = o->AddComponent<DrivableTank>();
        tank->VehicleControllerPrefab = Template::Get(TankRide);
        tank->MaxSpeed = 30.0f;
        // The left side is filled first, and on each side the wheels run from front to back, so
        // index 0 is the front wheel.
        for (const float x : {-0.9f, 0.9f})
            for (const float z : {1.2f, 0.0f, -1.2f}) {
                SceneObject* w = SceneObject::Create("Wheel");
                w->SetLayer(BodyLayers::BigDynamic);
                w->GetTransform().SetParent(&o->GetTransform(), false);
                w->GetTransform().SetLocalPosition({x, 0.6f, z});
                auto* wheel = w->AddComponent<WheelCollider>();
                wheel->SetRadius(0.35f);
                (x < 0.0f ? tank->WheelCollidersLeft : tank->WheelCollidersRight)
                    .emplace_back(wheel);
            }
        SceneObject* exhaust = SceneObject::Create("Exhaust");
        exhaust->GetTransform().SetParent(&o->GetTransform(), false);
        exhaust->GetTransform().SetLocalPosition({0.0f, 1.0f, -2.0f});
        tank->ExhaustGasPoint = &exhaust->GetTransform();
        o->SetActive(true);
        tank->Init();
        return *tank;
    }
    // Set down 0.1 above the ground and given 50 steps, one second, to come to rest on its wheels.
    // Tests that drive a long way forwards start at z = -300 to have room ahead.
    DrivableTank& SettledTank(float z = 0.0f) {
        DrivableTank& tank = Tank({0.0f, 0.1f, z});
        Steps(50);
        return tank;
    }

    TankController& Drive(DrivableTank& tank) {
        auto* ride = pool->GetFromPool<TankController>(*Template::Get(TankRide));
        ride->GetTransform().SetParent(&tank.GetTransform(), false);
        // The tank gets its controller before Init, so both sides already know each other when the
        // ride sets itself up.
        tank.controller = ride;
        ride->Init(tank);
        return *ride;
    }

    // The values stay until the next call, and leaving out the steering sets it to zero, so
    // Sticks(-1.0f) also lets go of an earlier turn.
    static void Sticks(float throttle, float steer = 0.0f) {
        VirtualInput::SetAxis(TankController::VerticalAxe, throttle);
        VirtualInput::SetAxis(TankController::HorizontalAxe, steer);
    }
    static float Heading(const DrivableTank& tank) {
        const Vector3 f = tank.GetTransform().Forward();
        // With x first the angle is measured from +z: 0 facing +z, 90 facing +x, and negative to
        // the left.
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    // Expects the same motor and brake torque on both tracks, so it suits driving straight,
    // braking and parking but not a turn, where the tracks differ.
    static void EveryWheel(const DrivableTank& tank, float motor, float brake,
                           const std::string& what) {
        for (const auto* side : {&tank.WheelCollidersLeft, &tank.WheelCollidersRight})
            for (const auto& wheel : *side) {
                EXPECT_NEAR(wheel->MotorTorque(), motor, 1e-3f) << what;
                EXPECT_NEAR(wheel->BrakeTorque(), brake, 1e-3f) << what;
            }
    }
};

// ---------------------------------------------------------------------------------------------
// Tracks

TEST_F(TankTest, FullSteeringWithoutThrottleTurnsTheTankOnTheSpot) {
    DrivableTank& tank = SettledTank();
    TankController& ride = Drive(tank);
    const Vector3 start = tank.GetTransform().Position();
    const float heading = Heading(tank);
    Sticks(0.0f, 1.0f);
    // Two steps because the first one reads the sticks and the second acts on them.
    Steps(2);
    for (const auto& wheel : tank.WheelCollidersLeft)
        EXPECT_FLOAT_EQ(wheel->MotorTorque(), ride.EngineTorque) << "left track forwards";
    for (const auto& wheel : tank.WheelCollidersRight)
        EXPECT_FLOAT_EQ(wheel->MotorTorque(), -ride.EngineTorque) << "right track backwards";
    // The remainder folds the difference into -180 to 180, so passing the jump in Heading does no
    // harm: from 170 to -170 is -340, which becomes a right turn of 20.
    ASSERT_TRUE(
        StepUntil(4.0f, [&] { return std::remainder(Heading(tank) - heading, 360.0f) > 45.0f; }))
        << "turned right by " << std::remainder(Heading(tank) - heading, 360.0f);
    Vector3 moved = tank.GetTransform().Position() - start;
    // Height is left out, because a small rise or sag on the wheels is not a move across the
    // ground.
    moved.y = 0.0f;
    EXPECT_LT(Vec3::Magnitude(moved), 1.0f) << "on the spot";
}

TEST_F(TankTest, NoWheelGetsMotorTorqueAboveTheSpeedLimit) {
    DrivableTank& tank = SettledTank(-300.0f);
    TankController& ride = Drive(tank);
    EXPECT_FLOAT_EQ(ride.MaxSpeed, 30.0f) << "the body's top speed, the stat counting as 1";
    // A little steering is held as well, so the limit is also shown to cover the torque that
    // steering shares out between the tracks.
    Sticks(1.0f, 0.3f);
    float fastest = 0.0f;
    int limited = 0;
    // Fifty steps a second for 25 seconds.
    for (int i = 0; i < 25 * 50; ++i) {
        // Taken before the step, because the torque set in a step follows from the speed the tank
        // enters it with. Read afterwards, a tank that has just crossed the limit would be checked
        // too early.
        const bool over = ride.Speed() > ride.MaxSpeed;
        Steps(1);
        fastest = std::max(fastest, ride.Speed());
        if (!over) continue;
        ++limited;
        for (const auto& wheel : ride.AllWheelColliders())
            ASSERT_FLOAT_EQ(wheel->MotorTorque(), 0.0f) << "at display speed " << ride.Speed();
    }
    // Without this the loop could pass with no torque checked at all, had the tank stayed below
    // its limit.
    EXPECT_GT(limited, 0) << "it reached the limit; fastest " << fastest;
    // Cutting the torque does not stop the tank dead, so an overshoot of up to 15 percent is
    // allowed: 34.5 for a limit of 30.
    EXPECT_LT(fastest, 1.15f * ride.MaxSpeed);
}

// The sticks are read at the end of a step and act in the next one.
TEST_F(TankTest, CoastingSlowlyBrakesGentlyAndOnlyWithoutSteering) {
    struct Case {
        const char* name;
        float steer;
        // [Units: metres per second] forwards
        float velocity;
        // The brake torque expected on every wheel: a fifth of 250, which is 50, when coasting
        // slowly with the steering centred, and none in the other two cases.
        float brake;
    } cases[] = {
        {"coasting slowly", 0.0f, 4.0f, 250.0f / 5.0f},
        {"steering while coasting", 0.5f, 4.0f, 0.0f},
        {"coasting fast", 0.0f, 10.0f, 0.0f},
    };
    DrivableTank& tank = SettledTank();
    TankController& ride = Drive(tank);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sticks(0.0f, c.steer);
        // The first pass lets the stick be read and the second lets it act. The velocity is set
        // again before each step, so the brake is chosen at exactly the speed of the case even if
        // the step before slowed the tank.
        for (int i = 0; i < 2; ++i) {
            tank.MainRigidbody()->SetVelocity({0.0f, 0.0f, c.velocity});
            tank.MainRigidbody()->SetAngularVelocity(Vec3::Zero);
            Steps(1);
        }
        for (const auto& wheel : ride.AllWheelColliders())
            EXPECT_FLOAT_EQ(wheel->BrakeTorque(), c.brake);
    }
}

TEST_F(TankTest, ThrottleBackBrakesTheTracksThenReversesAtFullTorque) {
    DrivableTank& tank = SettledTank(-300.0f);
    TankController& ride = Drive(tank);
    Sticks(1.0f);
    // It has to be moving forwards first, since back throttle brakes a rolling tank but reverses a
    // slow one.
    ASSERT_TRUE(StepUntil(10.0f, [&] { return ride.Speed() > 15.0f; })) << ride.Speed();
    Sticks(-1.0f);
    Steps(2);
    EXPECT_FALSE(ride.Reversing());
    // Full brake and no motor: while still rolling forwards, pulling back does not yet drive the
    // tracks backwards.
    EveryWheel(tank, 0.0f, ride.BrakeTorque, "braking from forwards");
    // Near 50 revolutions a minute the tracks may brake and reverse by turns.
    ASSERT_TRUE(StepUntil(10.0f, [&] {
        return ride.Reversing() && tank.WheelCollidersLeft[0]->Rpm() < 40.0f;
    })) << "the tracks slow down";
    Steps(1);
    EveryWheel(tank, -ride.EngineTorque, 0.0f, "reversing");
    // Measured from where reversing has set in, so the distance braked before it does not count.
    const float z = tank.GetTransform().Position().z;
    EXPECT_TRUE(StepUntil(10.0f, [&] { return tank.GetTransform().Position().z < z - 1.0f; }))
        << "it backs up";
}

TEST_F(TankTest, RollingBackwardsWithoutReverseThrottleSwapsTheSteering) {
    DrivableTank& tank = SettledTank();
    TankController& ride = Drive(tank);
    Sticks(0.0f, 1.0f);
    Steps(2);
    EXPECT_FLOAT_EQ(ride.SteerInput(), 1.0f) << "standing";
    // The velocity is forced back to 3 m/s backwards before each step, as the wheels could
    // otherwise slow the roll. The throttle stays at zero, so the steering swaps because of the
    // motion and not because of a reverse command.
    for (int i = 0; i < 10; ++i) {
        tank.MainRigidbody()->SetVelocity({0.0f, 0.0f, -3.0f});
        Steps(1);
    }
    EXPECT_FALSE(ride.Reversing());
    // The stick still reads 1; the ride turns its sign while the tank rolls back.
    EXPECT_FLOAT_EQ(ride.SteerInput(), -1.0f) << "rolling back";
}

// ---------------------------------------------------------------------------------------------
// Engine and effects

TEST_F(TankTest, TheRideTakesItsEffectsAndDeepWaterSwitchesItAllOff) {
    DrivableTank& tank = SettledTank();
    TankController& ride = Drive(tank);
    ASSERT_NE(ride.NormalExhaust(), nullptr);
    ASSERT_NE(ride.HeavyExhaust(), nullptr);
    // Two sides with three wheels each.
    EXPECT_EQ(ride.WheelParticles().size(), 6u) << "one dirt emitter a wheel";
    Sticks(1.0f);
    Steps(2);
    EXPECT_TRUE(ride.HeavyExhaust()->Emission.Enabled) << "working";
    EXPECT_TRUE(ride.EngineRunningAudioSource->IsPlaying());

    // Called directly, with no water in the scene. No step follows, so the effects, the sound and
    // the brakes must have changed by the time the call returns.
    ride.Drowning();
    EXPECT_FALSE(ride.EngineEnabled());
    EXPECT_EQ(ride.NormalExhaust(), nullptr);
    EXPECT_EQ(ride.HeavyExhaust(), nullptr);
    EXPECT_TRUE(ride.WheelParticles().empty());
    EXPECT_FALSE(ride.EngineRunningAudioSource->IsPlaying());
    for (const auto& wheel : ride.AllWheelColliders())
        EXPECT_FLOAT_EQ(wheel->BrakeTorque(), ride.BrakeTorque);
}

// Handed back when the engine died, an exhaust may already serve someone else when the ride
// ends: the ride's end must leave it with them.
TEST_F(TankTest, TheRideEndDoesNotTakeBackAnEffectItAlreadyReturned) {
    DrivableTank& tank = SettledTank();
    TankController& ride = Drive(tank);
    // Remembered before the engine stops, because afterwards the ride gives null for its exhaust
    // and the object could not be found again.
    Engine::SceneObject* exhaust = &ride.NormalExhaust()->GetSceneObject();
    ride.DisableEngine();
    EXPECT_FALSE(exhaust->ActiveSelf()) << "back in the pool";
    std::vector<Engine::SceneObject*> others;
    // The ride gave back two exhausts from this template, so eight requests use up those and more;
    // the assertion below makes sure this very object is among them.
    for (int i = 0; i < 8; ++i) others.push_back(pool->GetFromPool(*Template::Get(Exhaust)));
    ASSERT_NE(std::find(others.begin(), others.end(), exhaust), others.end())
        << "the pool gave the same exhaust to another user";
    bool called = false;
    ride.DeInit([&] { called = true; });
    EXPECT_TRUE(called);
    // The objects now belong to other users; had the ride's end returned its old exhaust a second
    // time, one of them would be inactive here.
    for (Engine::SceneObject* o : others) EXPECT_TRUE(o->ActiveSelf()) << "still in use";
    // After the ride the brakes hold at ten times the driving brake torque, with no motor torque
    // left.
    EveryWheel(tank, 0.0f, ride.BrakeTorque * 10.0f, "parked after the ride");
}

TEST_F(TankTest, TheEngineVolumeFollowsTheGameSoundSetting) {
    auto& sounds = Game::Managers::SoundManager::instance();
    // Set before the ride exists, so the first check shows that the ride picks up the current
    // level when it starts.
    sounds.SetSoundValue(0.8f);
    DrivableTank& tank = SettledTank();
    TankController& ride = Drive(tank);
    EXPECT_FLOAT_EQ(ride.CurrentVolume(), 0.8f);
    sounds.SetSoundValue(0.5f);
    // Multiplying the old and new levels would give 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(ride.CurrentVolume(), 0.5f) << "the new level, not a product of both";
    sounds.SetGameSoundMuted(true);
    EXPECT_FLOAT_EQ(ride.CurrentVolume(), 0.0f);
    sounds.SetGameSoundMuted(false);
    ride.DeInit(nullptr);
    sounds.SetSoundValue(0.3f);
    // 0.5 is the level from before the mute, so unmuting brought it back, and the later 0.3 did
    // not reach the ended ride.
    EXPECT_FLOAT_EQ(ride.CurrentVolume(), 0.5f) << "the ride no longer listens";
}

TEST_F(TankTest, TheRoadWheelsAndTrackLinksAreDrawnOnTheGroundAndTurnWithTheTracks) {
    DrivableTank& tank = SettledTank(-300.0f);
    // Two parallel lists in wheel order, left side first, so the same index names a road wheel and
    // its track link.
    std::vector<Transform*> models, bones;
    for (const auto* side : {&tank.WheelCollidersLeft, &tank.WheelCollidersRight})
        for (const auto& wheel : *side) {
            // Places a plain object where the wheel collider sits under the tank, so any later
            // difference in height is the ride's work.
            auto make = [&](const char* name) {
                SceneObject* o = SceneObject::Create(name);
                o->GetTransform().SetParent(&tank.GetTransform(), false);
                o->GetTransform().SetLocalPosition(wheel->GetTransform().LocalPosition());
                return &o->GetTransform();
            };
            models.push_back(make("RoadWheel"));
            bones.push_back(make("TrackBone"));
            (side == &tank.WheelCollidersLeft ? tank.WheelTransformLeft : tank.WheelTransformsRight)
                .emplace_back(models.back());
            (side == &tank.WheelCollidersLeft ? tank.TrackBoneTransformsLeft
                                              : tank.TrackBoneTransformsRight)
                .emplace_back(bones.back());
        }
    // The ride starts after the lists are filled, so it finds the wheels and links already there.
    TankController& ride = Drive(tank);
    Sticks(1.0f);
    Steps(100);
    for (size_t i = 0; i < models.size(); ++i) {
        // The centre of a wheel standing on the road is one radius up, 0.35.
        EXPECT_NEAR(models[i]->Position().y, 0.35f, 0.03f) << "a wheel's radius over the road";
        EXPECT_NEAR(bones[i]->Position().y, ride.TrackOffset, 0.03f) << "a link on the road";
    }
    // Rolling forwards, the wheels turn forwards about their axles.
    const Vector3 before = models.front()->Up();
    Steps(5);
    const Vector3 after = models.front()->Up();
    // The cross product gives the axis of the turn. Rolling forwards takes up (0, 1, 0) towards
    // forward (0, 0, 1), whose cross product is (1, 0, 0), the tank's right, so the result is
    // positive; rolling backwards makes it negative. This holds for less than half a turn, hence
    // the few steps.
    EXPECT_GT(Vec3::Dot(Vec3::Cross(before, after), tank.GetTransform().Right()), 0.0f);
}

}  // namespace
