// Climbing on the real physics: what the obstacle probe finds by height and headroom, the climb
// that a jump in front of a low or medium obstacle becomes and that its clip's events end, the
// wall feelers with their grace, clinging to a wall, climbing over its top and jumping off it;
// and the tweener that carries the short moves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "game/character/movement/ObstacleHelper.h"
#include "game/character/movement/Tweener.h"
#include "tests/game/character/movement/MovementFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::ObstacleHelper;
using Game::Character::CharacterController::ObstacleType;
using Game::Character::CharacterController::Tweener;
using Testing::MovementTest;
using AnimState = Game::Character::CharacterController::AnimState;

const LayerMask Obstacles = LayerMask::Of(Testing::BodyLayers::SimpleStatic);

// ---------------------------------------------------------------------------------------------
// The probe

// A box whose face is 2 m ahead of the probe, a metre deep, with a ceiling above it when asked.
TEST_F(MovementTest, TheObstacleKindFollowsItsHeightAndTheRoomAboveIt) {
    Ground(100.0f);
    struct Case {
        float height;
        float ceiling;  // above the top; 0: none
        ObstacleType type;
    };
    const Case cases[] = {
        {0.9f, 0.0f, ObstacleType::ObstacleLow},    {0.99f, 0.0f, ObstacleType::ObstacleLow},
        {1.0f, 0.0f, ObstacleType::ObstacleMedium}, {1.4f, 0.0f, ObstacleType::ObstacleMedium},
        {2.5f, 0.0f, ObstacleType::ObstacleHigh},   {3.0f, 0.0f, ObstacleType::None},
        {0.9f, 1.5f, ObstacleType::None},           {0.9f, 2.2f, ObstacleType::ObstacleLow},
    };
    // The ceilings are thick slabs up to 4.5 m: the probe down starts inside them.
    float x = 0.0f;
    for (const Case& c : cases) {
        x += 10.0f;
        Solid({x, 0, 2.5f}, {3, c.height, 1});
        if (c.ceiling > 0.0f)
            Solid({x, 0, 2.5f}, {3, 4.5f - c.height - c.ceiling, 3}, c.height + c.ceiling);
        Steps(1);
        const auto o =
            ObstacleHelper::FindObstacle({x, 0, 0}, Vec3::Forward, 3.0f, 3.0f, Obstacles);
        EXPECT_EQ(o.Type, c.type) << c.height << " m, ceiling " << c.ceiling;
        if (c.height < 2.9f) {
            EXPECT_NEAR(o.WallPoint.y, c.height, 1e-3f) << c.height;
            EXPECT_NEAR(o.WallPoint.z, 2.25f, 1e-3f) << "a quarter metre in from the face";
            EXPECT_NEAR(o.Distance, 2.0f, 1e-3f);
            EXPECT_NEAR(o.Height, 3.5f - c.height, 1e-3f) << "down from 3 m above the face ray";
            EXPECT_NEAR(o.WallNormal.z, -1.0f, 1e-4f);
        }
    }
}

TEST_F(MovementTest, NoFaceNoTopOrAGentleSlopeIsNoObstacle) {
    Ground();
    const auto none = [](const Vector3& at) {
        const auto o = ObstacleHelper::FindObstacle(at, Vec3::Forward, 3.0f, 3.0f, Obstacles);
        return o.Type == ObstacleType::None && o.Distance == 0.0f && o.WallPoint == Vec3::Zero;
    };
    EXPECT_TRUE(none({0, 0, 0})) << "nothing ahead";
    // A face too far away, and one on a layer that is not climbed.
    Solid({10, 0, 4.5f}, {3, 1, 1});
    Box("Other", {20, 0.5f, 2}, {3, 1, 1}, Testing::BodyLayers::Terrain);
    // A wall taller than the probe's reach: a face, but no top found above it.
    Solid({30, 0, 2.5f}, {3, 5.0f, 1});
    // A ramp: its face leans back more than 78 degrees from upright.
    Engine::SceneObject* ramp = Solid({40, 0, 3.0f}, {3, 0.2f, 4});
    ramp->GetTransform().SetRotation(Quat::Euler(-10.0f, 0, 0));
    Steps(1);
    EXPECT_TRUE(none({10, 0, 0}));
    EXPECT_TRUE(none({20, 0, 0}));
    EXPECT_TRUE(none({30, 0, 0}));
    EXPECT_TRUE(none({40, 0, 0}));
}

// ---------------------------------------------------------------------------------------------
// Obstacle climbs

TEST_F(MovementTest, AJumpBeforeALowOrMediumObstacleClimbsOntoItAndItsClipEndsTheClimb) {
    struct Case {
        float height;
        const char* state;
    };
    for (const Case c : {Case{0.9f, "ClimbLow"}, Case{1.4f, "ClimbMedium"}}) {
        Testing::OpenDriver& d = Hero({c.height * 10.0f, 0, 0});
        Solid({At().x, 0, 2.0f}, {3, c.height, 1});
        d.GetTransform().SetRotation(Quat::Euler(0, 20.0f, 0));
        Steps(2);
        jumps = 0;
        Jump();
        EXPECT_EQ(d.CurAnimState(), AnimState::Obstacle) << c.height;
        EXPECT_EQ(jumps, 0) << "a climb, no take-off";
        EXPECT_EQ(d.CurrentObstacle().Type,
                  c.height < 1.0f ? ObstacleType::ObstacleLow : ObstacleType::ObstacleMedium);
        ASSERT_TRUE(StepUntil(0.5f, [&] { return State() == c.state; })) << "the climb trigger";
        // The clip's start event: no gravity, no capsule, the body pulled up onto the top.
        auto* capsule = d.GetComponent<CapsuleCollider>();
        ASSERT_TRUE(StepUntil(1.0f, [&] { return !capsule->Enabled(); })) << c.state;
        EXPECT_FALSE(Body().UseGravity());
        ASSERT_TRUE(StepUntil(2.0f, [&] { return d.CurAnimState() != AnimState::Obstacle; }))
            << "the clip's end event ends the climb";
        EXPECT_EQ(d.CurAnimState(), AnimState::Move);
        EXPECT_TRUE(capsule->Enabled());
        EXPECT_TRUE(Body().UseGravity());
        EXPECT_NEAR(At().y, c.height + 0.1f, 0.02f) << "on the top";
        EXPECT_NEAR(At().z, 1.75f, 0.05f);
        const float heading =
            Vec3::SignedAngle(Vec3::Forward, d.GetTransform().Forward(), Vec3::Up);
        EXPECT_NEAR(heading, 0.0f, 0.5f) << "turned to face the obstacle";
        StepSeconds(1.5f);
        EXPECT_TRUE(d.AnimOnGround);
        EXPECT_NEAR(At().y, c.height, 0.02f) << "standing on it";
        Engine::Destroy(&d.GetSceneObject());
        Steps(1);
    }
}

// Knocked down in the middle of a climb, the body comes back with its capsule and its gravity,
// not falling through the street.
TEST_F(MovementTest, AResetInTheMiddleOfAClimbEndsIt) {
    Testing::OpenDriver& d = Hero();
    Solid({0, 0, 2.0f}, {3, 1.4f, 1});
    Steps(2);
    Jump();
    auto* capsule = d.GetComponent<CapsuleCollider>();
    ASSERT_TRUE(StepUntil(1.0f, [&] { return !capsule->Enabled(); }));
    pilot->Steering = false;
    d.Reset();
    EXPECT_TRUE(capsule->Enabled());
    EXPECT_EQ(d.CurAnimState(), AnimState::Move);
    pilot->Steering = true;
    StepSeconds(1.0f);
    EXPECT_GT(At().y, -0.05f) << "still standing on something";
    EXPECT_TRUE(d.AnimOnGround);
}

TEST_F(MovementTest, AJumpBeforeAHighObstacleOrWithoutRoomOnTopIsAJump) {
    for (const bool ceiling : {false, true}) {
        Testing::OpenDriver& d = Hero({ceiling ? 10.0f : 0.0f, 0, 0});
        const float height = ceiling ? 0.9f : 2.5f;
        Solid({At().x, 0, 2.0f}, {3, height, 1});
        if (ceiling) Solid({At().x, 0, 2.0f}, {3, 0.2f, 1}, height + 1.5f);
        Steps(2);
        jumps = 0;
        Jump();
        EXPECT_EQ(jumps, 1);
        EXPECT_EQ(d.CurAnimState(), AnimState::Jump);
        Engine::Destroy(&d.GetSceneObject());
        Steps(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Wall feelers

class WallSensorsTest : public MovementTest {
protected:
    // Feelers 0.5 m in front of a wall, facing it.
    void SetUp() override {
        MovementTest::SetUp();
        wall = Solid({0, 0, 1.0f}, {4, 4, 1});
        auto* o = SceneObject::Create("Feelers");
        o->GetTransform().SetPosition({0, 0, 0});
        sensors = o->AddComponent<ClimbingSensors>();
        for (auto [name, height] : {std::pair{"Bottom", 0.9f}, std::pair{"Top", 1.85f}}) {
            auto* p = SceneObject::Create(name);
            p->GetTransform().SetParent(&o->GetTransform(), false);
            p->GetTransform().SetLocalPosition({0, height, 0});
            (height > 1.0f ? sensors->TopPoint : sensors->BottomPoint) = &p->GetTransform();
        }
        sensors->playerTransform = &o->GetTransform();
        sensors->HookLayerMask = LayerMask::Of(Testing::BodyLayers::SimpleStatic);
        Steps(1);
    }
    // One check; what it said about the wall and the top.
    std::pair<bool, bool> Check() {
        bool has = false, top = false;
        sensors->CheckWall(has, top);
        return {has, top};
    }
    void Away() { sensors->GetTransform().SetPosition({0, 0, -5.0f}); }

    SceneObject* wall = nullptr;
    ClimbingSensors* sensors = nullptr;
};

TEST_F(WallSensorsTest, BothRaysOnAWallAreAWallAndOnlyTheLowerOneIsTheTop) {
    EXPECT_EQ(Check(), std::make_pair(true, false));
    // Raised until the upper ray passes over the wall's top.
    sensors->GetTransform().SetPosition({0, 2.6f, 0});
    Steps(1);
    EXPECT_EQ(Check(), std::make_pair(true, true)) << "the top is near; the wall still held";
    sensors->GetTransform().SetPosition({0, 10.0f, 0});
    Steps(30);
    EXPECT_EQ(Check(), std::make_pair(false, false));
}

TEST_F(WallSensorsTest, TenGraceChecksKeepTheWallThroughAGap) {
    ASSERT_TRUE(Check().first);
    Away();
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        EXPECT_TRUE(Check().first) << "grace check " << i + 1;
    }
    Steps(1);
    EXPECT_FALSE(Check().first) << "the grace is used up";
    EXPECT_EQ(sensors->GraceTicksUsed(), 0);
}

// The count is not cleared when the wall comes back: a second gap gets what is left of it.
TEST_F(WallSensorsTest, TheGraceIsNotRenewedBySeeingTheWallAgain) {
    ASSERT_TRUE(Check().first);
    for (int gap = 0; gap < 2; ++gap) {
        Away();
        for (int i = 0; i < 4; ++i) {
            Steps(1);
            ASSERT_TRUE(Check().first);
        }
        sensors->GetTransform().SetPosition({0, 0, 0});
        Steps(1);
        ASSERT_TRUE(Check().first);
    }
    EXPECT_EQ(sensors->GraceTicksUsed(), 8);
    Away();
    Steps(1);
    EXPECT_TRUE(Check().first);
    Steps(1);
    EXPECT_TRUE(Check().first);
    Steps(1);
    EXPECT_FALSE(Check().first) << "two checks were left";
}

TEST_F(WallSensorsTest, APauseOfMoreThanHalfASecondForgetsTheWall) {
    ASSERT_TRUE(Check().first);
    Away();
    StepSeconds(0.6f);
    EXPECT_FALSE(Check().first);
}

TEST_F(WallSensorsTest, AfterAJumpOffTheWallTheFeelersRestForASecond) {
    ASSERT_TRUE(Check().first);
    sensors->DisableSensorsForJumpOffTheWall();
    StepSeconds(0.9f);
    EXPECT_EQ(Check(), std::make_pair(false, false)) << "at the wall, but resting";
    StepSeconds(0.2f);
    EXPECT_TRUE(Check().first);
}

// ---------------------------------------------------------------------------------------------
// On walls

class WallClimbTest : public MovementTest {
protected:
    // A 3 m wall 2 m deep, its face at z = 0, and the hero in the air 0.7 m before it.
    Testing::OpenDriver& Cling(float wallHeight = 3.0f) {
        Testing::OpenDriver& d = Hero({0, 0.8f, -0.7f}, 0.0f, true, false);
        Solid({0, 0, 1.0f}, {6, wallHeight, 2});
        Steps(1);
        return d;
    }
};

TEST_F(WallClimbTest, InTheAirAtAWallTheHeroClingsToItFacingIt) {
    Testing::OpenDriver& d = Cling();
    d.GetTransform().SetRotation(Quat::Euler(0, 15.0f, 0));
    ASSERT_TRUE(StepUntil(0.5f, [&] { return d.CurAnimState() == AnimState::WallClimb; }));
    EXPECT_TRUE(d.hasWall());
    EXPECT_FALSE(Body().UseGravity());
    StepSeconds(0.5f);
    EXPECT_EQ(State(), "WallClimbing");
    EXPECT_NEAR(d.WallNormal.z, -1.0f, 1e-3f) << "the wall's contacts";
    EXPECT_NEAR(Vec3::Dot(d.GetTransform().Forward(), Vec3::Forward), 1.0f, 1e-3f) << "faces it";
    EXPECT_NEAR(At().z, -0.3f, 0.02f) << "pressed against it";
    const float hanging = At().y;
    StepSeconds(0.5f);
    EXPECT_NEAR(At().y, hanging, 0.02f) << "no stick: hanging still";
    // Down the stick climbs down, to the ground, where the climb ends.
    Push({0, 0, -1});
    ASSERT_TRUE(StepUntil(2.0f, [&] { return d.AnimOnGround; }));
    Steps(1);
    EXPECT_EQ(d.CurAnimState(), AnimState::Move);
    EXPECT_FALSE(d.hasWall());
}

TEST_F(WallClimbTest, TheClimbFollowsTheClipsMotionUpAndOverTheTop) {
    Testing::OpenDriver& d = Cling(4.0f);
    ASSERT_TRUE(StepUntil(0.5f, [&] { return d.CurAnimState() == AnimState::WallClimb; }));
    Push({0, 0, 1});
    StepSeconds(0.5f);
    EXPECT_NEAR(Body().Velocity().y, 1.2f, 0.05f) << "the climbing clip's speed";
    EXPECT_FLOAT_EQ(d.GetForwardAmount(), 0.8f) << "the stick";
    ASSERT_TRUE(StepUntil(3.0f, [&] { return d.AnimOnGround && At().y > 3.9f; })) << "over the top";
    EXPECT_EQ(d.CurAnimState(), AnimState::Move);
    EXPECT_GT(At().z, 0.2f) << "on the roof";
    Push({0, 0, 0});
    StepSeconds(0.5f);
    EXPECT_NEAR(At().y, 4.0f, 0.02f);
    EXPECT_TRUE(d.AnimOnGround);
}

TEST_F(WallClimbTest, AJumpOnTheWallPushesOffItAndTheFeelersRest) {
    Testing::OpenDriver& d = Cling(6.0f);
    ASSERT_TRUE(StepUntil(0.5f, [&] { return d.CurAnimState() == AnimState::WallClimb; }));
    StepSeconds(0.3f);
    ASSERT_NE(d.WallNormal, Vec3::Zero);
    Jump();
    EXPECT_EQ(d.CurAnimState(), AnimState::Move);
    EXPECT_NEAR(pilot->After.z, -500.0f / 75.0f, 0.3f) << "the push off the wall";
    EXPECT_TRUE(d.climbingSensors->Disabled());
    StepSeconds(0.3f);
    EXPECT_NE(d.CurAnimState(), AnimState::WallClimb);
    EXPECT_TRUE(Body().UseGravity()) << "falling again";
    StepSeconds(1.0f);
    EXPECT_FALSE(d.climbingSensors->Disabled());
}

// At an inside corner the contacts disagree: the body stops pressing on.
TEST_F(WallClimbTest, DisagreeingContactsStopThePushIntoTheWall) {
    Testing::OpenDriver& d = Cling();
    ASSERT_TRUE(StepUntil(0.5f, [&] { return d.CurAnimState() == AnimState::WallClimb; }));
    Collision corner;
    ContactPoint a, b;
    a.normal = {0, 0, -1};
    b.normal = {-1, 0, 0};
    corner.contacts = {a, b};
    d.FaceWall(corner);
    EXPECT_TRUE(d.reverseTurn);
    d.OnAnimatorMove();
    const Vector3 local = d.GetTransform().InverseTransformDirection(Body().Velocity());
    EXPECT_FLOAT_EQ(local.z, 0.0f);
    Collision flat;
    flat.contacts = {a, a};
    d.FaceWall(flat);
    EXPECT_FALSE(d.reverseTurn);
    d.OnAnimatorMove();
    EXPECT_FLOAT_EQ(d.GetTransform().InverseTransformDirection(Body().Velocity()).z, 3.0f);
}

// ---------------------------------------------------------------------------------------------
// The tweener

TEST_F(MovementTest, TweensCarryTransformsToTheirTargetsInTimeAndCallBackOnce) {
    Tweener* tweener = Tweener::Instance();
    ASSERT_NE(tweener, nullptr);
    EXPECT_EQ(tweener->GetSceneObject().Name(), "Tweener");
    EXPECT_EQ(Tweener::Instance(), tweener) << "the live one";
    Transform& a = SceneObject::Create("A")->GetTransform();
    Transform& b = SceneObject::Create("B")->GetTransform();
    int moved = 0, turned = 0, chained = 0;
    tweener->MoveTo(a, {2, 0, 0}, 0.2f, [&] {
        ++moved;
        // A tween started from a callback runs from the next step.
        tweener->MoveTo(a, {2, 1, 0}, 0.1f, [&] { ++chained; });
    });
    tweener->RotateTo(b, Quat::Euler(0, 90, 0), 0.4f, [&] { ++turned; });
    Steps(5);
    EXPECT_NEAR(a.Position().x, 1.0f, 1e-4f) << "half way";
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward, b.Forward(), Vec3::Up), 22.5f, 0.01f);
    Steps(6);
    EXPECT_NEAR(a.Position().x, 2.0f, 1e-4f);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(tweener->Count(), 2) << "the finished one gone, the chained one waiting";
    Steps(10);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(turned, 1);
    EXPECT_NEAR(a.Position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward, b.Forward(), Vec3::Up), 90.0f, 0.01f);
    EXPECT_EQ(tweener->Count(), 0);
}

}  // namespace
