// The helicopter's ride: the get-in and the spin-up before it flies, the climb with its ceiling
// and its brake, the stick's tilt and push, the turn towards the camera's view, the tip-over of
// a helicopter left in the air, and water ending the flight.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "tests/game/vehicles/HelicopterFixture.h"

namespace {

using namespace Engine;
using Testing::HelicopterTest;

// Folds the yaw into -180 to 180, so a turn to the left reads as negative: 350 becomes -10. The
// turn test relies on that sign.
float Heading(const Rigidbody& body) {
    const float y = Quat::EulerAngles(body.Rotation()).y;
    return y > 180.0f ? y - 360.0f : y;
}

// The same folding for the bank. A helicopter leaning two degrees the other way reads -2 and not
// 358, so the checks for a level body work on both sides of zero.
float Roll(const Rigidbody& body) {
    const float z = Quat::EulerAngles(body.Rotation()).z;
    return z > 180.0f ? z - 360.0f : z;
}

TEST_F(HelicopterTest, ItTakesControlAfterTheGetInAndFliesTenSecondsOfStepsLater) {
    DrivableHelicopter& heli = Heli({0.0f, 0.0f, 0.0f});
    Rigidbody& body = *heli.MainRigidbody();
    HelicopterController& ride = Ride(heli);
    // The climb stick is held up from the first step, so staying on the ground during the get-in
    // and the spin-up is the ride's doing, not a lack of input.
    Sticks(0.0f, 0.0f, 1.0f);
    // Just short of the 5 s get-in; the loop below then steps across its end and gives up after 50
    // steps if control never comes.
    StepSeconds(4.9f);
    EXPECT_FALSE(ride.IsInitialized);
    EXPECT_EQ(heli.CurrentBladesRotateSpeed, 0.0f);
    int steps = 0;
    while (!ride.IsInitialized && steps < 50) Steps(1), ++steps;
    ASSERT_TRUE(ride.IsInitialized) << "no control after the 5 s get-in";
    steps = 0;
    // Checks gravity before each step, so the body must keep its weight for the whole spin-up. The
    // cap of 600 ends the loop if the blades never get there.
    while (!ride.AvaibleToFly() && steps < 600) {
        EXPECT_TRUE(body.UseGravity());
        Steps(1);
        ++steps;
    }
    // One blade unit per second, up to the 10 the helicopter flies from.
    EXPECT_NEAR(steps, 500, 2);
    EXPECT_LT(body.Position().y, 0.3f) << "it rose before the blades were up to speed";
    StepSeconds(3.0f);
    EXPECT_FALSE(body.UseGravity());
    EXPECT_GT(body.Position().y, 2.0f) << "the climb stick did not lift it";
    EXPECT_FALSE(ride.IsGrounded());
}

TEST_F(HelicopterTest, AtTwoHundredMetresTheClimbIsForcedDown) {
    struct Case {
        float height, climbAfterOneStep;
    };
    // Below the ceiling one step adds 10 * 0.02 = 0.2 to the climb. From 200 m on, that height
    // included, the value is set to -20 at once, even with the stick held up.
    for (const Case c : {Case{150.0f, 0.2f}, Case{200.0f, -20.0f}, Case{230.0f, -20.0f}}) {
        SCOPED_TRACE(c.height);
        DrivableHelicopter& heli = Heli({0.0f, 0.0f, 0.0f});
        HelicopterController& ride = Flying(heli, {0.0f, c.height, 0.0f});
        Sticks(0.0f, 0.0f, 1.0f);
        Steps(1);
        EXPECT_NEAR(ride.VerticalForce(), c.climbAfterOneStep, 1e-4f);
        Sticks(0.0f);
        // The next pass creates its helicopter at the same spot, so this one is taken out of the
        // world first.
        heli.GetSceneObject().SetActive(false);
    }
}

TEST_F(HelicopterTest, PushingAgainstTheClimbBrakesItSixTimesFasterThanLettingGo) {
    struct Case {
        const char* name;
        float stick;
    };
    // Filled in the order of the cases: the loss in one step with the stick released, then with it
    // reversed. The index also sets the helicopters 20 m apart.
    float drops[2] = {};
    int i = 0;
    for (const Case c : {Case{"released", 0.0f}, Case{"reversed", -1.0f}}) {
        SCOPED_TRACE(c.name);
        DrivableHelicopter& heli = Heli({20.0f * i, 0.0f, 0.0f});
        HelicopterController& ride = Flying(heli, {20.0f * i, 100.0f, 0.0f});
        Sticks(0.0f, 0.0f, 1.0f);
        // Fifty steps are one second, which at 10 a second brings the climb to 10, the common
        // starting point of both cases.
        Steps(50);
        ASSERT_NEAR(ride.VerticalForce(), 10.0f, 1e-3f);
        Sticks(0.0f, 0.0f, c.stick);
        Steps(1);
        drops[i++] = 10.0f - ride.VerticalForce();
        Sticks(0.0f);
        heli.GetSceneObject().SetActive(false);
    }
    // Released, the climb falls from 10 to 9.8 in one step; reversed, it loses 1.2 and falls to
    // 8.8.
    EXPECT_NEAR(drops[0], 10.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(drops[1] / drops[0], 6.0f, 0.01f);
}

TEST_F(HelicopterTest, TheStickTiltsAndPushesUpToItsLimitsAndReleasedItLevels) {
    DrivableHelicopter& heli = Heli({0.0f, 0.0f, 0.0f});
    Rigidbody& body = *heli.MainRigidbody();
    HelicopterController& ride = Flying(heli, {0.0f, 100.0f, 0.0f});
    // Forwards and to the right: nose down, bank right, pushed forwards and right.
    Sticks(1.0f, 1.0f);
    // Each step adds one degree of tilt and 0.5 of push: after 20 steps 20 degrees and 10. After
    // 60 steps the sums would be 60 and 30, but they are held at 30 degrees and 25.
    Steps(20);
    EXPECT_NEAR(ride.XTiltAngle(), 20.0f, 1e-3f);
    // A bank to the right is a negative angle about z, while nose down is a positive one about x.
    EXPECT_NEAR(ride.ZTiltAngle(), -20.0f, 1e-3f);
    EXPECT_NEAR(ride.ZForce(), 10.0f, 1e-3f);
    EXPECT_NEAR(ride.XForce(), 10.0f, 1e-3f);
    EXPECT_NEAR(Quat::EulerAngles(body.Rotation()).x, 20.0f, 0.5f);
    Steps(40);
    EXPECT_NEAR(ride.XTiltAngle(), 30.0f, 1e-3f);
    EXPECT_NEAR(ride.ZForce(), 25.0f, 1e-3f);
    EXPECT_GT(body.Velocity().z, 5.0f);
    EXPECT_GT(body.Velocity().x, 5.0f);
    // Only the forward stick let go: the pitch and the forward push decay, the bank stays.
    Sticks(0.0f, 1.0f);
    Steps(1);
    // A released axis loses two percent a step: the tilt goes from 30 to 29.4 and the push from 25
    // to 24.5, while the axis still held stays at its limit.
    EXPECT_NEAR(ride.XTiltAngle(), 30.0f * 0.98f, 1e-3f);
    EXPECT_NEAR(ride.ZForce(), 25.0f * 0.98f, 1e-3f);
    EXPECT_NEAR(ride.ZTiltAngle(), -30.0f, 1e-3f);
    Sticks(0.0f);
    StepSeconds(4.0f);
    EXPECT_LT(std::fabs(ride.XTiltAngle()), 30.0f * 0.5f);
    EXPECT_LT(std::fabs(ride.ZTiltAngle()), 30.0f * 0.5f);
}

TEST_F(HelicopterTest, ItTurnsTowardsWhereTheCameraLooks) {
    struct Case {
        const char* name;
        float cameraYaw;
        int turn;  // -1 left, 0 none, 1 right
    };
    int i = 0;
    for (const Case c :
         {Case{"ahead", 0.0f, 0}, Case{"right", 90.0f, 1}, Case{"left", -90.0f, -1}}) {
        SCOPED_TRACE(c.name);
        const Vector3 at{30.0f * i++, 100.0f, 0.0f};
        DrivableHelicopter& heli = Heli({at.x, 0.0f, 0.0f});
        Rigidbody& body = *heli.MainRigidbody();
        Flying(heli, at);
        // The camera sits 10 m behind the helicopter and is then turned in place, so what changes
        // between the cases is the direction it looks in, not where it stands.
        camera->GetTransform().SetPosition(at - Vector3{0.0f, 0.0f, 10.0f});
        camera->GetTransform().SetRotation(Quat::Euler(0.0f, c.cameraYaw, 0.0f));
        Sticks(0.0f);
        StepSeconds(0.5f);
        const float heading = Heading(body);
        if (c.turn == 0)
            EXPECT_NEAR(heading, 0.0f, 0.5f);
        else
            EXPECT_GT(heading * static_cast<float>(c.turn), 5.0f);
        heli.GetSceneObject().SetActive(false);
    }
}

TEST_F(HelicopterTest, LeftInTheAirItTipsOverAfterTheJumpOutOnTheGroundItStands) {
    DrivableHelicopter& air = Heli({0.0f, 0.0f, 0.0f});
    Rigidbody& airBody = *air.MainRigidbody();
    HelicopterController& airRide = Flying(air, {0.0f, 120.0f, 0.0f});
    Steps(2);
    int ended = 0;
    airRide.DeInit([&] { ++ended; });
    // DeInit comes first, then the vehicle drops its reference. The callback is checked with no
    // step in between, so it does not wait for the jump-out to finish.
    air.controller.Reset();
    EXPECT_EQ(ended, 1);
    StepSeconds(HelicopterController::JumpOutFromHelicopterAnimationLenght - 0.1f);
    EXPECT_FALSE(airBody.UseGravity()) << "it fell before the driver was out";
    // Crosses the end of the jump-out, from 0.1 s before it to 0.1 s after, which pins the moment
    // gravity returns.
    StepSeconds(0.2f);
    EXPECT_TRUE(airBody.UseGravity());
    StepSeconds(1.5f);
    EXPECT_GT(std::fabs(Roll(airBody)), 3.0f) << "it did not tip over";
    EXPECT_LT(airBody.Velocity().y, -5.0f);

    DrivableHelicopter& ground = Heli({40.0f, 0.0f, 0.0f});
    Rigidbody& groundBody = *ground.MainRigidbody();
    HelicopterController& groundRide = Flying(ground, {40.0f, 0.0f, 0.0f});
    Steps(2);
    ASSERT_TRUE(groundRide.IsGrounded());
    groundRide.DeInit([] {});
    ground.controller.Reset();
    // On the ground gravity is back without any step, where the helicopter in the air has to wait
    // for the jump-out.
    EXPECT_TRUE(groundBody.UseGravity());
    // Flying set the blades to their maximum; ending the ride cuts them to the take-off speed or
    // less.
    EXPECT_LE(ground.CurrentBladesRotateSpeed, groundRide.AvaibleToFlyBladesRotateSpeed);
    StepSeconds(4.0f);
    EXPECT_NEAR(Roll(groundBody), 0.0f, 1.0f);
}

// Boarded again before the tip-over, the helicopter is held: the new ride calls it off.
TEST_F(HelicopterTest, ANewRideCallsOffTheTipOverOfTheLast) {
    DrivableHelicopter& heli = Heli({0.0f, 0.0f, 0.0f});
    Rigidbody& body = *heli.MainRigidbody();
    HelicopterController& ride = Flying(heli, {0.0f, 120.0f, 0.0f});
    Steps(2);
    ride.DeInit([] {});
    heli.controller.Reset();
    StepSeconds(1.0f);
    // Boards through the vehicle's own Drive with a hero, not through the fixture's Ride, so the
    // vehicle takes its new controller itself.
    heli.Drive(Hero({40.0f, 0.0f, 40.0f}));
    ASSERT_NE(heli.controller.Get(), nullptr);
    // Counted from the end of the old ride this is one second past the jump-out length, so a
    // tip-over still pending would have struck by now.
    StepSeconds(HelicopterController::JumpOutFromHelicopterAnimationLenght);
    EXPECT_FALSE(body.UseGravity()) << "the old ride's tip-over let it fall";
    EXPECT_NEAR(Roll(body), 0.0f, 1.0f);
}

TEST_F(HelicopterTest, WaterEndsTheFlightAndTheHelicopterSinks) {
    DrivableHelicopter& heli = Heli({0.0f, 0.0f, 0.0f});
    HelicopterController& ride = Flying(heli, {0.0f, 60.0f, 0.0f});
    Sticks(0.0f, 0.0f, 1.0f);
    Steps(10);
    ASSERT_GT(ride.VerticalForce(), 0.0f);
    // The cast holds because the fixture's Heli() puts a FloodableSensor into this field.
    static_cast<Testing::FloodableSensor*>(heli.WaterSensor.Get())->Flood();
    Steps(1);
    EXPECT_FALSE(ride.IsInitialized);
    EXPECT_FALSE(ride.EngineEnabled());
    EXPECT_LE(heli.CurrentBladesRotateSpeed, ride.AvaibleToFlyBladesRotateSpeed);
    // The climb stick is still fully up from before the flood, so the sink below happens against
    // the input.
    StepSeconds(2.0f);
    // The climb stick no longer answers: the climb turns into a sink.
    EXPECT_LT(ride.VerticalForce(), -1.0f);
    EXPECT_LT(heli.MainRigidbody()->Velocity().y, 0.0f);
    EXPECT_LT(heli.CurrentBladesRotateSpeed, ride.AvaibleToFlyBladesRotateSpeed - 1.5f);
}

TEST_F(HelicopterTest, ARideEndedDuringTheGetInNeverTakesControl) {
    DrivableHelicopter& heli = Heli({0.0f, 0.0f, 0.0f});
    HelicopterController& ride = Ride(heli);
    StepSeconds(2.0f);
    int ended = 0;
    ride.DeInit([&] { ++ended; });
    heli.controller.Reset();
    // Two seconds had passed, so this runs to seven and well over the 5 s mark where control would
    // have been taken. The callback count is read after it to catch a late second call.
    StepSeconds(5.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(ride.IsInitialized);
    EXPECT_EQ(heli.CurrentBladesRotateSpeed, 0.0f);
}

}  // namespace
