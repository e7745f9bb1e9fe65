// The movement driver on the real physics: how it picks its state, stands and walks by the clips'
// root motion, takes off, keeps its ground flag while rising, lands with the sampled fall speed,
// clamps the fall, turns towards its look point and shapes its capsule.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <tuple>

#include "engine/physics/CapsuleCollider.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "tests/game/character/movement/MovementFixture.h"
#include "tests/support/CaseNames.h"

namespace {

using namespace Engine;
using Testing::MovementTest;
using AnimState = Game::Character::CharacterController::AnimState;

// ---------------------------------------------------------------------------------------------
// The state table

struct StateCase {
    // The name becomes the test's suffix, passed through CaseName by the generator at the end of
    // INSTANTIATE_TEST_SUITE_P.
    const char* name;
    AnimState from;
    // The rows are filled by position, so the five flags in a row read die, crouch, aim, reset,
    // superFlying. Reordering the fields would compile and silently change what each row asks for.
    bool die, crouch, aim, reset, superFlying;
    AnimState to;
};

// The fixture brings the hero and the world, the interface brings the row. Each row runs as a test
// with a fixture of its own, so no state carries over from one row to the next.
class StateTableTest : public MovementTest, public ::testing::WithParamInterface<StateCase> {};

// UpdateAnimState is called directly, with no physics step in between, so the outcome depends on
// the fields set here and not on sensors or on the pilot's input.
TEST_P(StateTableTest, TheNextStateFollowsTheCurrentOneAndTheRequests) {
    const StateCase& c = GetParam();
    Testing::OpenDriver& d = Hero();
    d.IsSuperFlying = c.superFlying;
    d.animState = c.from;
    // The record is cleared before the row's flags go in, so no request from the hero's set-up
    // takes part in the choice.
    d.input = {};
    d.input.die = c.die;
    d.input.crouch = c.crouch;
    d.input.reset = c.reset;
    Game::Character::CharacterController::AttackState attack;
    attack.Aim = c.aim;
    // The driver's input refers to the attack record by pointer, so the local has to be alive
    // while UpdateAnimState reads it.
    d.input.AttackState = &attack;
    d.UpdateAnimState();
    EXPECT_EQ(d.CurAnimState(), c.to);
}

// Short names keep the rows below readable. Inside the tests of the fixture its member Jump()
// hides the constant of the same name, so the state has to be written as AnimState::Jump there.
constexpr AnimState Move = AnimState::Move, MoveAim = AnimState::MoveAim,
                    Crouch = AnimState::Crouch, Death = AnimState::Death,
                    Obstacle = AnimState::Obstacle, Jump = AnimState::Jump,
                    WallClimb = AnimState::WallClimb, Vehicle = AnimState::GetInOutVehicle,
                    Fly = AnimState::Fly, FlyAim = AnimState::FlyAim;

// Pairs of rows show the order of precedence. With die, crouch and aim all requested, Move goes to
// Death; without die, crouch beats aim. Death ignores crouch and aim and leaves only on reset.
// Obstacle, WallClimb and Vehicle ignore even a die request, and Vehicle a reset as well, because
// the move that entered them has to end them.
INSTANTIATE_TEST_SUITE_P(
    Rows, StateTableTest,
    ::testing::Values(
        StateCase{"MoveStaysMove", Move, false, false, false, false, false, Move},
        StateCase{"DyingWinsOverCrouchAndAim", Move, true, true, true, false, false, Death},
        StateCase{"CrouchWinsOverAim", Move, false, true, true, false, false, Crouch},
        StateCase{"AimingMoves", Move, false, false, true, false, false, MoveAim},
        StateCase{"AimReleased", MoveAim, false, false, false, false, false, Move},
        StateCase{"CrouchReleased", Crouch, false, false, false, false, false, Move},
        StateCase{"CrouchedDies", Crouch, true, false, false, false, false, Death},
        StateCase{"FlyingCannotCrouch", Fly, false, true, false, false, true, Fly},
        StateCase{"FlyingAims", Fly, false, false, true, false, true, FlyAim},
        StateCase{"FlyAimReleased", FlyAim, false, false, false, false, true, Fly},
        StateCase{"FlightEndedBackToMove", Fly, false, false, false, false, false, Move},
        StateCase{"WalkingStartsFlyingAsDefault", Move, false, false, false, false, true, Fly},
        StateCase{"JumpGoesOn", Jump, false, true, true, false, false, Jump},
        StateCase{"JumpTakenOverByFlight", Jump, false, false, false, false, true, Fly},
        StateCase{"DeathWaitsForTheReset", Death, false, true, true, false, false, Death},
        StateCase{"DeathReset", Death, false, false, false, true, false, Move},
        StateCase{"ObstacleLeftByItsOwnMove", Obstacle, true, true, true, false, false, Obstacle},
        StateCase{"WallClimbLeftByItsOwnMove", WallClimb, true, true, true, false, false,
                  WallClimb},
        StateCase{"VehicleLeftByItsOwnMove", Vehicle, true, true, true, true, false, Vehicle}),
    [](const ::testing::TestParamInfo<StateCase>& i) { return Testing::CaseName(i.param.name); });

// ---------------------------------------------------------------------------------------------
// On the ground

TEST_F(MovementTest, AStandingBodyStaysPutAndWalksAndRunsByTheClipsRootMotion) {
    Testing::OpenDriver& d = Hero();
    EXPECT_TRUE(d.AnimOnGround);
    EXPECT_NEAR(At().y, 0.0f, 0.02f);
    EXPECT_FALSE(Body().UseGravity()) << "held by the ground, not by gravity";
    EXPECT_EQ(State(), "Grounded");
    const Vector3 start = At();
    // A full second with no push would show any creep from the idle clip or from contact with the
    // ground; less than a centimetre is allowed.
    StepSeconds(1.0f);
    EXPECT_LT(Vec3::Distance(At(), start), 0.01f);

    // Not sprinting, the stick counts 80 %: a half push walks, a full one runs.
    struct Gait {
        // The stick's deflection, the forward amount the driver makes of it, and the resulting
        // speed in m/s.
        float push, forward, speed;
    };
    // Both gaits run on the same hero, with a second each to settle. The amounts are 0.5 * 0.8 =
    // 0.4 and 1.0 * 0.8 = 0.8. The speed is not proportional to them: doubling the amount takes it
    // from 1.6 to 4.5 m/s.
    for (const Gait g : {Gait{0.5f, 0.4f, 1.6f}, Gait{1.0f, 0.8f, 4.5f}}) {
        Push({0, 0, g.push});
        StepSeconds(1.0f);
        EXPECT_NEAR(d.GetForwardAmount(), g.forward, 1e-4f);
        EXPECT_NEAR(Body().Velocity().z, g.speed, 0.1f) << "push " << g.push;
        EXPECT_NEAR(At().y, 0.0f, 0.02f);
    }
    // The full push from the loop's last pass is still held, so sprinting alone lifts the amount
    // from 0.8 to 1.0.
    pilot->Input.sprint = true;
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(d.GetForwardAmount(), 1.0f) << "sprinting takes the whole stick";
    EXPECT_NEAR(Body().Velocity().z, 7.5f, 0.1f);
}

TEST_F(MovementTest, AMoveToTheSideTurnsTheBodyTowardsIt) {
    Testing::OpenDriver& d = Hero();
    Push({1, 0, 0});
    Steps(1);
    // Read after a single step, before the body has had time to turn. The value is the angle in
    // radians from the body's forward to the move, so a push along +x from a body facing +z gives
    // half of pi.
    EXPECT_NEAR(d.turnAmount, Mathf::PI * 0.5f, 1e-3f) << "a quarter turn to the right";
    StepSeconds(1.0f);
    // A dot product above 0.95 means the body faces within about 18 degrees of +x.
    EXPECT_GT(Vec3::Dot(d.GetTransform().Forward(), Vec3::Right), 0.95f);
}

// Standing still, a look point further round than 100 degrees turns the body towards it.
TEST_F(MovementTest, AStandingBodyTurnsTowardsALookPointFarRound) {
    struct Case {
        float degrees;
        bool turns;
    };
    // Two angles lie just inside the 100 degree limit and two beyond it, one on each side, so a
    // sign error in the limit would show.
    for (const Case c :
         {Case{90.0f, false}, Case{-95.0f, false}, Case{130.0f, true}, Case{-150.0f, true}}) {
        // The angle also spreads the start positions: 90 degrees stands at x = 9, -150 at x = -15.
        Testing::OpenDriver& d = Hero({c.degrees * 0.1f, 0, 0});
        // At a distance of 100 m a small shift of the body hardly changes the angle to the point,
        // so the angle measured later is down to the turn.
        const Vector3 look = At() + Quat::Euler(0, c.degrees, 0) * Vec3::Forward * 100.0f;
        pilot->Input.lookPos = look;
        StepSeconds(3.0f);
        const float yaw = Vec3::SignedAngle(Vec3::Forward, d.GetTransform().Forward(), Vec3::Up);
        if (c.turns) {
            // Multiplying by the sign makes a turn to the correct side positive in both
            // directions. A point at -150 should give a yaw of about -50, which becomes 50 here.
            EXPECT_GT(yaw * Mathf::Sign(c.degrees), 5.0f) << c.degrees;
            // In the body's own axes atan2(x, z) is the angle off straight ahead. The turn stops
            // at the limit and does not go on to face the point: 130 degrees ends at a yaw of
            // about 30.
            const Vector3 local = d.GetTransform().InverseTransformPoint(look);
            EXPECT_NEAR(std::fabs(std::atan2(local.x, local.z) * Mathf::Rad2Deg), 100.0f, 1.5f)
                << "until the point is 100 degrees off";
        } else {
            EXPECT_NEAR(yaw, 0.0f, 1e-3f) << c.degrees;
        }
        Engine::Destroy(&d.GetSceneObject());
        Steps(1);
    }
}

TEST_F(MovementTest, CrouchingLowersTheCapsuleAndStandingRaisesItAgain) {
    Testing::OpenDriver& d = Hero();
    auto* capsule = d.GetComponent<CapsuleCollider>();
    pilot->Input.crouch = true;
    StepSeconds(0.1f);
    EXPECT_EQ(d.CurAnimState(), AnimState::Crouch);
    // After 0.1 s the height is 1.8 - 0.4 = 1.4 m, still on its way down, which proves that the
    // change is gradual and not a jump to the final value.
    EXPECT_NEAR(capsule->Height(), 1.8f - 4.0f * 0.1f, 0.01f) << "4 m/s towards its height";
    StepSeconds(0.5f);
    // The crouched height is 1.08 m. The 0.72 m to get there take 0.18 s at 4 m/s, so it has been
    // reached well before this check.
    EXPECT_NEAR(capsule->Height(), 1.8f * 0.6f, 0.011f);
    // The centre has to follow at half the height, or the capsule's lower end would lift off the
    // ground or sink into it.
    EXPECT_NEAR(capsule->Center().y, 1.08f * 0.5f, 0.011f);
    pilot->Input.crouch = false;
    StepSeconds(0.6f);
    EXPECT_NEAR(capsule->Height(), 1.8f, 0.011f);
}

// ---------------------------------------------------------------------------------------------
// Jumps

TEST_F(MovementTest, AJumpTakesOffWithTheJumpPowerAndTheMoveForAirSpeed) {
    Testing::OpenDriver& d = Hero();
    Push({0, 0, 1});
    StepSeconds(0.5f);
    Jump();
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(d.CurAnimState(), AnimState::Jump);
    EXPECT_FALSE(d.AnimOnGround);
    EXPECT_FLOAT_EQ(pilot->After.y, 12.0f);
    // The forward part at take-off is 0.8 * 6 = 4.8 m/s, computed from the move and not carried
    // over from the running speed of about 4.5.
    EXPECT_FLOAT_EQ(pilot->After.z, 0.8f * 6.0f) << "the move, walking scale, times the air speed";
    Steps(1);
    EXPECT_TRUE(Body().UseGravity()) << "from the first step in the air";
    // A jump becomes a fall once the body comes down faster than 3 m/s, and lands.
    ASSERT_TRUE(StepUntil(2.0f, [&] { return d.CurAnimState() == AnimState::Move; }));
    // The state returns to Move while the body is still falling, so Move alone does not mean
    // landed; the ground flag has to be awaited separately.
    EXPECT_LT(Body().Velocity().y, -3.0f);
    EXPECT_FALSE(d.AnimOnGround);
    ASSERT_TRUE(StepUntil(2.0f, [&] { return d.AnimOnGround; }));
    EXPECT_NEAR(At().y, 0.0f, 0.25f);
}

// The ground is not read again while the body still rises fast, though the sensor sees it.
TEST_F(MovementTest, RisingFasterThanHalfTheJumpPowerKeepsTheGroundFlag) {
    Testing::OpenDriver& d = Hero();
    auto* sensor = d.GetComponent<Game::Character::SurfaceSensor>();
    Jump();
    ASSERT_FALSE(d.AnimOnGround);
    // One step of 0.02 s takes only about 0.2 m/s off the 12 m/s take-off, so the body is far
    // above the 6 m/s limit and has risen only about a quarter of a metre.
    Steps(1);
    EXPECT_TRUE(sensor->AboveGround()) << "the ground is still within the sensor's reach";
    EXPECT_GT(Body().Velocity().y, 6.0f);
    EXPECT_FALSE(d.AnimOnGround) << "kept, not read";
    // Slowed below 6 m/s it is read again: high in the air now.
    ASSERT_TRUE(StepUntil(1.0f, [&] { return Body().Velocity().y < 6.0f; }));
    // One more step lets the driver run with the slower speed and read the sensor, which no longer
    // finds the ground.
    Steps(1);
    EXPECT_FALSE(sensor->AboveGround());
    EXPECT_FALSE(d.AnimOnGround);
}

// A jump needs the "Grounded" animator state, 0.25 s since the last step in the air, 0.7 m of
// room above the capsule, and a state that may jump.
TEST_F(MovementTest, AJumpIsRefusedWithoutItsConditions) {
    struct Case {
        const char* why;
        // Spoils a single condition on a hero that could otherwise jump, so a refusal can be put
        // down to it.
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"aiming",
         [this] {
             // The steps carry the request into the driver's state before the jump is tried.
             pilot->Attack.Aim = true;
             Steps(2);
         }},
        {"crouching",
         [this] {
             pilot->Input.crouch = true;
             Steps(2);
         }},
        {"another animator state",
         [this] {
             driver->MainAnimator->Play("Busy");
             Steps(2);
         }},
        {"a ceiling half a metre above the head",
         [this] {
             // The gap over the 1.8 m capsule is 0.5 m, short of the 0.7 m a jump needs.
             Solid(At(), {3, 0.5f, 3}, 1.8f + 0.5f);
         }},
        {"in the air a moment ago", [this] { driver->lastAirTime = Time::GetTime(); }},
    };
    for (const Case& c : cases) {
        Testing::OpenDriver& d = Hero({0, 0, 0});
        c.arrange();
        // The counter belongs to the fixture and is shared by the cases, so it starts from zero
        // for each.
        jumps = 0;
        Jump();
        EXPECT_EQ(jumps, 0) << c.why;
        EXPECT_TRUE(d.AnimOnGround) << c.why;
        EXPECT_NE(d.CurAnimState(), AnimState::Jump) << c.why;
        Engine::Destroy(&d.GetSceneObject());
        // Only boxes named "Solid" go, which clears away the ceiling; boxes with other names stay
        // for the next case.
        for (Engine::BoxCollider* solid : world.FindObjectsOfType<Engine::BoxCollider>())
            if (solid->Name() == "Solid") Engine::Destroy(&solid->GetSceneObject());
        Steps(1);
    }
}

TEST_F(MovementTest, AJumpWaitsAQuarterSecondAfterLandingAndHasRoomUnderAHighCeiling) {
    Testing::OpenDriver& d = Hero({0, 1.2f, 0}, 0.0f, false, false);
    // This gap is 1.0 m, above the 0.7 m limit. The ceiling stays for both tries, so only the time
    // since landing differs between them.
    Solid({0, 0, 0}, {3, 0.5f, 3}, 1.8f + 1.0f);
    Steps(2);
    ASSERT_FALSE(d.AnimOnGround);
    ASSERT_TRUE(StepUntil(1.0f, [&] { return d.AnimOnGround; }));
    Steps(1);
    Jump();
    EXPECT_EQ(jumps, 0) << "just landed";
    // 0.3 s is just past the 0.25 s wait.
    StepSeconds(0.3f);
    Jump();
    EXPECT_EQ(jumps, 1) << "a metre of room above the head is enough";
}

// ---------------------------------------------------------------------------------------------
// Falls and landings

TEST_F(MovementTest, ALandingHearsTheFallSpeedOfAtMostFiveStepsAgoAndStopsTheBody) {
    for (const bool listening : {true, false}) {
        // Facing +x and moving along it.
        Testing::OpenDriver& d = Hero({0, 8.0f, 0}, 90.0f, false, false);
        // Stays empty unless the callback runs, so a missing call cannot be mistaken for a speed
        // of zero.
        std::optional<Vector3> heard;
        // In place of the player's own reaction, or none.
        d.OnFallImpactCallback = nullptr;
        if (listening) d.OnFallImpactCallback = [&](const Vector3& v) { heard = v; };
        Push({1, 0, 0});
        Steps(2);
        ASSERT_FALSE(d.AnimOnGround);
        Vector3 lastInAir{0.0f};
        ASSERT_TRUE(StepUntil(3.0f, [&] {
            // Keeps the velocity before the driver's step for the last step in the air, the
            // fastest the body fell before the landing.
            if (!d.AnimOnGround) lastInAir = pilot->Before;
            return d.AnimOnGround;
        }));
        if (listening) {
            ASSERT_TRUE(heard.has_value());
            EXPECT_LT(heard->y, -10.0f) << "from 8 m, about 12 m/s";
            EXPECT_GE(heard->y, lastInAir.y - 0.1f);
            // Five steps of 0.02 s under 9.81 m/s² make about 0.98 m/s, the most by which the
            // sampled speed may lag behind the last one in the air.
            EXPECT_LE(heard->y, lastInAir.y + 5 * 9.81f * 0.02f + 0.1f)
                << "sampled at most five steps before the landing";
            // The body faces +x and moves along it, so the motion along world x arrives as z in
            // the body's axes, with x near zero.
            EXPECT_GT(heard->z, 4.0f) << "in the body's own axes: forward";
            EXPECT_NEAR(heard->x, 0.0f, 0.1f);
            EXPECT_FLOAT_EQ(pilot->After.x, 0.0f) << "the landing stops the body";
        } else {
            EXPECT_GT(pilot->After.x, 4.0f) << "without a listener the landing changes nothing";
        }
        Engine::Destroy(&d.GetSceneObject());
        Steps(1);
    }
}

// The fall speed of the player's body is limited; others fall as they fall.
TEST_F(MovementTest, ThePlayersFallIsClampedAt110MetresPerSecond) {
    Testing::OpenDriver& d = Hero({0, 800.0f, 0}, 0.0f, false, false);
    // Set beyond the limit, so a single step shows whether the clamp acts. From 800 m up the
    // ground is far out of reach.
    Body().SetVelocity({0, -150.0f, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(pilot->After.y, -110.0f);
    Engine::Destroy(&d.GetComponent<Player>()->GetSceneObject());
    Steps(1);

    Testing::OpenDriver& other = Hero({5, 800.0f, 0}, 0.0f, false, false);
    // DestroyImmediate removes the component at once, so it is already gone when Initialization
    // runs again on the next line.
    Engine::DestroyImmediate(other.GetComponent<Player>());
    other.Initialization();
    Body().SetVelocity({0, -150.0f, 0});
    Steps(1);
    EXPECT_LT(pilot->After.y, -149.0f);
}

TEST_F(MovementTest, WithGravityFactorsTheAirHasNoSteering) {
    // Half a second at twice the gravity drops the body about 2.5 m, so from 20 m it stays in the
    // air for the whole test.
    Testing::OpenDriver& d = Hero({0, 20.0f, 0}, 0.0f, false, false);
    // Not the player's body: nothing else pushes it along in the air.
    Engine::DestroyImmediate(d.GetComponent<Player>());
    d.Initialization();
    d.useGravityMults = true;
    d.fallGravityMultiplier = 2.0f;
    Push({1, 0, 0});
    StepSeconds(0.5f);
    EXPECT_NEAR(Body().Velocity().x, 0.0f, 1e-4f) << "no air control";
    EXPECT_FLOAT_EQ(d.gravityMultiplier, 2.0f) << "falling, in the move state";
    // Twice the gravity: after half a second about 9.8 m/s down.
    EXPECT_NEAR(Body().Velocity().y, -2.0f * 9.81f * 0.5f, 0.5f);
}

TEST_F(MovementTest, AResetReturnsToTheDefaultStateAndDropsTheRequests) {
    Testing::OpenDriver& d = Hero();
    pilot->Attack.Aim = true;
    pilot->Input.die = true;
    Steps(1);
    ASSERT_EQ(d.CurAnimState(), AnimState::Death);
    // No step follows, so the checks below see exactly what Reset leaves behind. Death is left
    // here without a reset request in the input.
    pilot->Steering = false;
    d.Reset();
    EXPECT_EQ(d.CurAnimState(), AnimState::Move);
    EXPECT_FALSE(pilot->Attack.Aim) << "the shared attack record stops aiming";
    EXPECT_FALSE(d.input.die);
    EXPECT_FALSE(d.hasWall());
    EXPECT_TRUE(d.AnimOnGround);
}

}  // namespace
