// Gliding and super-flight on the real physics: the glide a fast fall with room below becomes,
// the flight's speeds from the stats, its steering, its sprint and its slide along a wall, the
// fly buttons' cooldown, and the knock-down immunity a flight holds and gives back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/character/movement/MovementFixture.h"

namespace {

using namespace Engine;
using Testing::MovementTest;
using AnimState = Game::Character::CharacterController::AnimState;
using MoveState = Game::Character::CharacterController::Player::MoveState;
using Game::Character::Stats::StatsMas;

class FlightTest : public MovementTest {
protected:
    // Puts the body there with the velocity.
    void Place(const Vector3& at, const Vector3& v = Vec3::Zero) {
        driver->GetTransform().SetPosition(at);
        Body().SetPosition(at);
        Body().SetVelocity(v);
    }
    // The player's fly state, which the driver follows on its next step.
    void Fly(bool on) {
        driver->UseSuperFly = true;
        player->defMoveState = on ? MoveState::Fly : MoveState::Default;
    }
    // The super-flight speed stat at every level.
    void SpeedStat(float m) {
        StatsMas row;
        row.stat = StatsList::SuperFlySpeedMult;
        row.values.assign(StatsMas::MaxLevel + 1, m);
        player->stats.upgradeValues.m_Details = {row};
        driver->UpdatePlayerStats();
    }
};

// ---------------------------------------------------------------------------------------------
// Gliding

TEST_F(FlightTest, AFastFallGlidesOnlyWithFiveClearMetresBelowWhereTriggersDoNotCount) {
    Hero();
    struct Case {
        const char* below;
        float depth;  // of the top of what lies below the feet; 0: nothing
        bool trigger;
        float fall;  // m/s
        bool glides;
    };
    const Case cases[] = {
        {"a roof 3 m below", 3.0f, false, 12.0f, false},
        {"only a trigger 3 m below", 3.0f, true, 12.0f, true},
        {"a roof 6 m below", 6.0f, false, 12.0f, true},
        {"the street far below", 0.0f, false, 12.0f, true},
        {"a fall too slow", 0.0f, false, 8.0f, false},
    };
    float x = -40.0f;
    for (const Case& c : cases) {
        x += 8.0f;
        if (c.depth > 0.0f) {
            SceneObject* below = Box("Below", {x, 30.0f - c.depth - 0.5f, 0.0f}, {6, 1, 6},
                                     Testing::BodyLayers::Terrain);
            below->GetComponent<BoxCollider>()->SetIsTrigger(c.trigger);
        }
        driver->SetGliding(false);
        Steps(1);
        Place({x, 30.0f, 0.0f}, {0.0f, -c.fall, 0.0f});
        Steps(1);
        EXPECT_EQ(driver->IsGliding(), c.glides) << c.below;
        if (c.glides) {
            EXPECT_NEAR(Body().Velocity().z, 5.0f, 0.05f) << "the glide along the heading";
            EXPECT_NEAR(Body().Velocity().x, 0.0f, 0.05f);
            EXPECT_LT(Body().Velocity().y, -c.fall) << "still falling";
        }
    }
    // The glide ends on the ground.
    ASSERT_TRUE(StepUntil(4.0f, [&] { return driver->AnimOnGround; }));
    EXPECT_FALSE(driver->IsGliding());
}

// ---------------------------------------------------------------------------------------------
// Super-flight

TEST_F(FlightTest, TheFlightSpeedsFollowTheSpeedStat) {
    Hero();
    struct Case {
        float stat;
        float forward, backward, sideways, sprint;
    };
    for (const Case& c :
         {Case{1.0f, 10.0f, 5.0f, 5.0f, 30.0f}, Case{1.5f, 15.0f, 7.5f, 7.5f, 45.0f}}) {
        SpeedStat(c.stat);
        EXPECT_FLOAT_EQ(driver->SuperFlySpeed, c.forward) << c.stat;
        EXPECT_FLOAT_EQ(driver->SuperFlyBackwardsSpeed, c.backward);
        EXPECT_FLOAT_EQ(driver->SuperFlyStrafeSpeed, c.sideways);
        EXPECT_FLOAT_EQ(driver->SuperFlySprintSpeed, c.sprint);
    }
    // A list without the stat leaves the speeds as they were.
    player->stats.upgradeValues.m_Details.clear();
    driver->UpdatePlayerStats();
    EXPECT_FLOAT_EQ(driver->SuperFlySpeed, 15.0f);
}

TEST_F(FlightTest, TheFlightFollowsTheFlyStateFliesWhereTheStickPushesAndEndsLevelled) {
    Hero();
    int starts = 0, stops = 0;
    driver->StartSuperFlyEvent.Add([&] { ++starts; });
    driver->StopSuperFlyEvent.Add([&] { ++stops; });
    Place({0.0f, 10.0f, 0.0f});
    Fly(true);
    Steps(1);
    ASSERT_TRUE(driver->IsSuperFlying);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Body().Drag(), 1.0f);
    EXPECT_FALSE(Body().UseGravity());
    EXPECT_EQ(driver->CurAnimState(), AnimState::Fly);

    // Hanging in the air, then forward at 80 % of the stick: 8 m/s, level.
    Steps(25);
    EXPECT_NEAR(At().y, 10.0f, 0.05f) << "no gravity";
    Push(Vec3::Forward);
    Steps(10);
    // Less what the drag took in the step since.
    EXPECT_NEAR(Body().Velocity().z, 8.0f * 0.98f, 0.05f);
    EXPECT_NEAR(Body().Velocity().y, 0.0f, 0.05f);

    // The sprint: the full speed along the body.
    SpeedStat(1.5f);
    pilot->Input.sprint = true;
    Steps(5);
    EXPECT_NEAR(Vec3::Magnitude(Body().Velocity()), 45.0f * 0.98f, 0.3f);
    EXPECT_FLOAT_EQ(driver->GetComponent<CapsuleCollider>()->Radius(), 0.7f) << "lying";
    pilot->Input.sprint = false;
    Steps(1);
    EXPECT_FLOAT_EQ(driver->GetComponent<CapsuleCollider>()->Radius(), 0.3f);

    // Out of the fly state: gravity again, the drag it had, the body level.
    Push(Vec3::Zero);
    Fly(false);
    Steps(1);
    EXPECT_FALSE(driver->IsSuperFlying);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Body().Drag(), 0.0f);
    EXPECT_NEAR(Quat::Angle(driver->GetTransform().Rotation(), Quat::Identity), 0.0f, 0.5f);
    Steps(10);
    EXPECT_LT(Body().Velocity().y, -1.0f) << "falling";
}

TEST_F(FlightTest, NearTheGroundTheSprintPitchesDownFiveDegreesAtMostAndNeverAimsBelowTheHorizon) {
    Hero();
    Fly(true);
    Steps(1);
    ASSERT_TRUE(driver->IsSuperFlying);
    ASSERT_TRUE(driver->AnimOnGround);
    Push(Vec3::Forward);
    pilot->Input.sprint = true;
    for (int i = 0; i < 10; ++i) {
        // Looking 45 degrees down into the street.
        pilot->Input.lookPos = At() + Vector3(0.0f, -100.0f, 100.0f);
        Steps(1);
    }
    float pitch = Quat::EulerAngles(driver->GetTransform().Rotation()).x;
    if (pitch > 180.0f) pitch -= 360.0f;
    EXPECT_LE(pitch, 5.01f);
    EXPECT_GT(pitch, 4.0f) << "nose down as far as it may";
    EXPECT_GE(Body().Velocity().y, -0.05f);
    EXPECT_GT(Body().Velocity().z, 20.0f);
}

TEST_F(FlightTest, PushingIntoAWallSlidesAlongItWithTheTurnMirrored) {
    Hero();
    // A wall across the way, turned 45 degrees, its face towards the hero.
    SceneObject* wall = Solid({0.0f, 0.0f, 6.0f}, {12.0f, 20.0f, 1.0f});
    wall->GetTransform().SetRotation(Quat::Euler(0.0f, 45.0f, 0.0f));
    Place({0.0f, 5.0f, 0.0f});
    Fly(true);
    Steps(1);
    Push(Vec3::Forward);
    ASSERT_TRUE(StepUntil(3.0f, [&] { return driver->FlyNearWalls(); })) << "at the wall";
    const Vector3 normal = driver->collisionNormal;
    EXPECT_NEAR(normal.x, -std::sqrt(0.5f), 0.15f);
    EXPECT_NEAR(normal.z, -std::sqrt(0.5f), 0.15f);
    Steps(5);
    EXPECT_EQ(driver->turnAnimMult, -1);
    const Vector3 v = Body().Velocity();
    EXPECT_NEAR(Vec3::Dot(v, normal), 0.0f, 0.5f) << "not into the wall";
    EXPECT_GT(Vec3::Magnitude(v), 5.0f) << "along it";
    EXPECT_LT(v.x, 0.0f) << "off to the side the wall leans away to";
    EXPECT_GT(v.z, 0.0f);
}

TEST_F(FlightTest, TheFlyButtonsToggleAtMostOnceASecondAndComeBackAfterIt) {
    Hero();
    std::array<Ref<SceneObject>, 2> buttons{SceneObject::Create("Start"),
                                            SceneObject::Create("Stop")};
    buttons[1]->SetActive(false);
    StepSeconds(1.0f);
    const auto shown = [&] {
        return std::pair{buttons[0]->ActiveSelf(), buttons[1]->ActiveSelf()};
    };
    const float first = Time::GetTime();
    float start = AnimationController::SwitchButtonsState(buttons, 0.0f, 1.0f);
    EXPECT_EQ(start, first);
    EXPECT_EQ(shown(), std::pair(false, true));
    StepSeconds(0.5f);
    start = AnimationController::SwitchButtonsState(buttons, start, 1.0f);
    EXPECT_EQ(start, first) << "inside the cooldown nothing moves";
    EXPECT_EQ(shown(), std::pair(false, true));
    AnimationController::AutoResetButtonsState(buttons, start, 1.0f);
    EXPECT_EQ(shown(), std::pair(false, true)) << "hidden until the cooldown is over";
    StepSeconds(0.52f);
    AnimationController::AutoResetButtonsState(buttons, start, 1.0f);
    EXPECT_EQ(shown(), std::pair(true, true));
    start = AnimationController::SwitchButtonsState(buttons, start, 1.0f);
    EXPECT_GT(start, first + 1.0f);
    EXPECT_EQ(shown(), std::pair(false, false));
}

// A knock-down in flight ends the fly state unless the driver keeps it.
TEST_F(FlightTest, AKnockDownEndsTheFlyStateOnlyWhenTheFlightIsNotKept) {
    for (const bool keep : {true, false}) {
        Hero({keep ? -10.0f : 10.0f, 0.0f, 0.0f});
        driver->KeepFlyingAfterRagdoll = keep;
        Fly(true);
        Steps(1);
        ASSERT_TRUE(driver->IsSuperFlying);
        Engine::SceneObject* ragdoll = nullptr;
        player->ReplaceOnRagdoll(true, ragdoll, false);
        EXPECT_EQ(player->IsFlying(), keep) << (keep ? "kept" : "not kept");
    }
}

// A reset in flight (a resurrection, a ragdoll's return) used to keep the holds the flight took,
// one more with every flight, until the hero could not be knocked down at all.
TEST_F(FlightTest, AResetEndsTheFlightAndGivesBackTheImmunityItHeld) {
    Hero();
    driver->RDCollInvulOnFly = driver->RDExpInvulOnFly = true;
    // A hold of the hero's own, which must outlast every flight.
    player->SetRDExpInvul(true);
    int stops = 0;
    driver->StopSuperFlyEvent.Add([&] { ++stops; });
    for (int i = 0; i < 3; ++i) {
        Fly(true);
        Steps(1);
        ASSERT_TRUE(driver->IsSuperFlying);
        EXPECT_TRUE(player->RDCollInvul());
        EXPECT_FALSE(driver->NeedCollisionCheckInCurrentState());
        Fly(false);
        driver->Reset();
        EXPECT_FALSE(driver->IsSuperFlying);
        EXPECT_FALSE(player->RDCollInvul()) << "reset " << i;
        EXPECT_TRUE(player->RDExpInvul()) << "the hero's own hold";
        EXPECT_EQ(stops, i + 1);
    }
    player->SetRDExpInvul(false);
    EXPECT_FALSE(player->RDExpInvul()) << "no hold of the flights left";

    // Switched off in flight: the hold goes at once, and the landing gives back no other.
    Fly(true);
    Steps(1);
    driver->SetCollisionInvulStatus(false);
    EXPECT_FALSE(player->RDCollInvul());
    player->SetRDCollInvul(true);
    Fly(false);
    Steps(1);
    EXPECT_TRUE(player->RDCollInvul()) << "someone else's hold";
}

}  // namespace

namespace {

// A flight that ends the ordinary way, back down on the ground, gives back the knock-down
// immunity it took: the hero can be thrown again.
TEST_F(FlightTest, AnOrdinaryLandingGivesBackTheImmunityTheFlightTook) {
    Hero();
    driver->RDCollInvulOnFly = driver->RDExpInvulOnFly = true;
    Fly(true);
    Steps(1);
    ASSERT_TRUE(driver->IsSuperFlying);
    ASSERT_TRUE(player->RDCollInvul());
    ASSERT_TRUE(player->RDExpInvul());
    Fly(false);
    ASSERT_TRUE(StepUntil(5.0f, [&] { return !driver->IsSuperFlying && driver->AnimOnGround; }));
    EXPECT_FALSE(player->RDCollInvul());
    EXPECT_FALSE(player->RDExpInvul());
}

}  // namespace
