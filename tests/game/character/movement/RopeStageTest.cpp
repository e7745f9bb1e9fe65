// The rope power on the real physics: what a shot takes for its target (walls to fly to, things
// to drag, what it skips and what stops it), its reach, the flight that ends on the wall, the
// cooldown of a shot from the air, and how hard a drag yanks what it holds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/character/movement/MovementFixture.h"

namespace {

using namespace Engine;
using Testing::BodyLayers;
using Testing::MovementTest;
using AnimState = Game::Character::CharacterController::AnimState;
using MoveState = Game::Character::CharacterController::Player::MoveState;
using RopeState = Game::Character::CharacterController::AnimationController::RopeShootState;

class RopeStageTest : public MovementTest {
protected:
    Testing::OpenDriver& RopeHero(const Vector3& at = Vec3::Zero) {
        Hero(at, 0.0f, true);
        driver->useRope = true;
        driver->WallsLayerMask = LayerMask::Of(BodyLayers::SimpleStatic);
        driver->DragLayerMask =
            LayerMask::Of(BodyLayers::SmallDynamic) | LayerMask::Of(BodyLayers::Ragdoll);
        driver->DoNotShootThroughThisLayerMask = LayerMask::Of(BodyLayers::BigDynamic);
        // Past the first cooldown.
        StepSeconds(1.0f);
        return *driver;
    }
    // The hero standing at the place facing +z, the shot's ray 1 m above the feet along it.
    void Stand(const Vector3& at) {
        driver->RopeFlyCancel();
        driver->Reset();
        driver->GetTransform().SetPositionAndRotation(at, Quat::Identity);
        Body().SetPosition(at);
        Body().SetRotation(Quat::Identity);
        Body().SetVelocity(Vec3::Zero);
        pilot->Input.lookPos = at + Vector3(0.0f, 1.0f, 100.0f);
        Steps(3);
    }
    void Shoot() {
        pilot->Input.shootRope = true;
        Steps(1);
        pilot->Input.shootRope = false;
    }
    // A small box on the layer, floating with its near face at the distance ahead of the point.
    SceneObject* Ahead(const Vector3& from, float distance, int layer, float depth = 0.2f) {
        return Box("Ahead", from + Vector3(0.0f, 1.0f, distance + depth * 0.5f),
                   {1.0f, 1.0f, depth}, layer);
    }
    SceneObject* Wall(const Vector3& from, float distance) {
        return Solid({from.x, 0.0f, from.z + distance + 0.5f}, {6.0f, 12.0f, 1.0f});
    }
    SceneObject* Crate(const Vector3& from, float distance) {
        SceneObject* crate = Ahead(from, distance, BodyLayers::SmallDynamic, 1.0f);
        auto* body = crate->AddComponent<Rigidbody>();
        body->SetMass(10.0f);
        // Floating where it was put until the rope pulls.
        body->SetUseGravity(false);
        return crate;
    }
};

TEST_F(RopeStageTest, AShotReachesAHundredMetresOutAndTwoHundredAlongTheSlopeAtMost) {
    const AnimationController& driver = RopeHero();
    struct Case {
        float degrees;  // up from the horizon
        float length;
    };
    for (const Case c : {Case{0.0f, 100.0f}, Case{30.0f, 115.47f}, Case{60.0f, 200.0f},
                         Case{-60.0f, 200.0f}, Case{75.0f, 200.0f}, Case{90.0f, 200.0f}}) {
        const float a = c.degrees * Mathf::Deg2Rad;
        EXPECT_NEAR(driver.RopeRayLength({0.0f, std::sin(a), std::cos(a)}), c.length, 0.01f)
            << c.degrees << " degrees";
    }
}

TEST(RopeReachTest, TheDragsPullIsLargestAtFiftyMetresAndNeverPushesAway) {
    using Game::Character::CharacterController::AnimationController;
    struct Case {
        float distance, scale;
    };
    for (const Case c : {Case{10.0f, 8.0f}, Case{50.0f, 24.0f}, Case{1.0f, 0.0f}, Case{0.5f, 0.0f},
                         Case{90.0f, 8.0f}, Case{95.0f, 3.75f}, Case{99.0f, 0.0f},
                         Case{100.0f, 0.0f}, Case{140.0f, 0.0f}})
        EXPECT_NEAR(AnimationController::ForceScale(c.distance), c.scale, 1e-3f) << c.distance;
}

TEST_F(RopeStageTest, AShotTakesTheNearestWallOrThingToDragSkippingItselfAndWhatIsTooNear) {
    RopeHero();
    struct Case {
        const char* scene;
        RopeState state;  // after the shot
        float targetZ;    // of the target point, from the hero
    };
    const Case cases[] = {
        {"a wall 10 m ahead", RopeState::FlyStarting, 10.0f},
        {"a crate 0.8 m ahead, then the wall", RopeState::FlyStarting, 10.0f},
        {"something tagged Player, then the wall", RopeState::FlyStarting, 10.0f},
        {"a crate to drag 6 m ahead, then the wall", RopeState::DragStarting, 6.0f},
        {"a stop 5 m ahead, then the wall", RopeState::Default, 0.0f},
        {"nothing", RopeState::Default, 0.0f},
    };
    float x = -45.0f;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        x += 15.0f;
        const Vector3 at{x, 0.0f, 0.0f};
        if (i < 5) Wall(at, 10.0f);
        if (i == 1) Ahead(at, 0.8f, BodyLayers::SimpleStatic);
        if (i == 2) Ahead(at, 5.0f, BodyLayers::SimpleStatic)->SetTag("Player");
        if (i == 3) Crate(at, 6.0f);
        if (i == 4) Ahead(at, 5.0f, BodyLayers::BigDynamic);
        Stand(at);
        const float shot = driver->cooldownStartTime;
        Shoot();
        EXPECT_EQ(driver->RopeState(), c.state) << c.scene;
        EXPECT_GT(driver->cooldownStartTime, shot) << c.scene;
        EXPECT_EQ(driver->IsRopeFlying(), c.state != RopeState::Default) << c.scene;
        if (c.state == RopeState::FlyStarting) {
            EXPECT_NEAR(driver->RopeTarget().point.z, c.targetZ, 0.05f) << c.scene;
            EXPECT_NEAR(driver->RopeTarget().point.y, 0.0f, 0.1f)
                << c.scene << ": a metre under the anchor";
            EXPECT_EQ(jumps, static_cast<int>(i) + 1) << "the hop off the ground";
        }
        if (c.state == RopeState::DragStarting) {
            EXPECT_NEAR(driver->RopeTarget().point.z, c.targetZ, 0.05f) << c.scene;
        }
        driver->RopeFlyCancel();
        StepSeconds(1.1f);
    }
}

TEST_F(RopeStageTest, InFlightWallsAreNoTargetButThingsAreStillDragged) {
    RopeHero();
    driver->UseRopeWhileFlying = driver->UseSuperFly = true;
    player->defMoveState = MoveState::Fly;
    Wall({20.0f, 0.0f, 0.0f}, 10.0f);
    Crate({40.0f, 0.0f, 0.0f}, 6.0f);
    Stand({20.0f, 0.0f, 0.0f});
    ASSERT_TRUE(driver->IsSuperFlying);
    Shoot();
    EXPECT_EQ(driver->RopeState(), RopeState::Default);
    EXPECT_FALSE(driver->IsRopeFlying());
    StepSeconds(1.1f);
    Stand({40.0f, 0.0f, 0.0f});
    Shoot();
    EXPECT_EQ(driver->RopeState(), RopeState::DragStarting);
}

TEST_F(RopeStageTest, TheFlightTakesOffAfterItsDelayAndEndsClingingToTheWall) {
    RopeHero();
    Wall(Vec3::Zero, 10.0f);
    Stand(Vec3::Zero);
    // At the wall 8 m up: the flight aims a metre lower.
    pilot->Input.lookPos = At() + Vector3(0.0f, 7.0f, 10.0f) * 10.0f + Vec3::Up;
    Shoot();
    ASSERT_EQ(driver->RopeState(), RopeState::FlyStarting);
    StepSeconds(0.3f);
    EXPECT_EQ(driver->RopeState(), RopeState::FlyStarting) << "waiting 0.4 s";
    StepSeconds(0.16f);
    EXPECT_EQ(driver->RopeState(), RopeState::Flying);
    EXPECT_GT(Body().Velocity().z, 5.0f) << "the take-off";

    // A second shot within the cooldown is no shot.
    const float shot = driver->cooldownStartTime;
    pilot->Input.shootRope = true;
    Steps(1);
    pilot->Input.shootRope = false;
    EXPECT_EQ(driver->cooldownStartTime, shot);

    ASSERT_TRUE(StepUntil(3.0f, [&] { return driver->CurAnimState() == AnimState::WallClimb; }));
    EXPECT_FALSE(driver->IsRopeFlying());
    EXPECT_EQ(driver->RopeState(), RopeState::Default);
    EXPECT_NEAR(At().z, 10.0f - 0.5f, 0.3f) << "half a metre out from the wall";
    EXPECT_GT(At().y, 3.0f) << "up on it";
    EXPECT_NEAR(Vec3::Dot(driver->GetTransform().Forward(), Vec3::Forward), 1.0f, 0.01f)
        << "facing it";
}

// The crate is yanked back with six times the pull and six times the lift; a body whose part was
// hit, with one and a half times the pull and the lift once.
TEST_F(RopeStageTest, TheDragYanksTheHitThingTowardsTheHeroByItsKind) {
    RopeHero();
    struct Case {
        const char* kind;
        bool part;  // the collider hit is a child of the rigid body
        float pull, lift;
    };
    float x = -40.0f;
    for (const Case c :
         {Case{"a loose crate", false, 6.0f, 6.0f}, Case{"a car's part", true, 1.5f, 1.0f}}) {
        x += 20.0f;
        const Vector3 at{x, 0.0f, 0.0f};
        Rigidbody* body = nullptr;
        if (!c.part) {
            body = Crate(at, 10.0f)->GetComponent<Rigidbody>();
        } else {
            SceneObject* car = SceneObject::Create("Car");
            car->GetTransform().SetPosition(at + Vector3(0.0f, 1.0f, 10.5f));
            body = car->AddComponent<Rigidbody>();
            body->SetMass(500.0f);
            body->SetUseGravity(false);
            SceneObject* door = SceneObject::Create("Door");
            door->SetLayer(BodyLayers::Ragdoll);
            door->GetTransform().SetParent(&car->GetTransform(), false);
            door->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
        }
        Stand(at);
        Shoot();
        ASSERT_EQ(driver->RopeState(), RopeState::DragStarting) << c.kind;
        const Vector3 from = Body().Position();
        const Vector3 point = driver->RopeTarget().point;
        StepSeconds(0.5f);
        EXPECT_EQ(driver->RopeState(), RopeState::DragStarting) << "waiting 0.5 s";
        body->SetVelocity(Vec3::Zero);
        Steps(1);
        EXPECT_EQ(driver->RopeState(), RopeState::Default);
        const Vector3 toward = Vec3::Normalize(from - point);
        const float scale = AnimationController::ForceScale(Vec3::Distance(from, point));
        const Vector3 expected = toward * scale * c.pull + Vec3::Up * 5.0f * c.lift;
        EXPECT_NEAR(Vec3::Distance(body->Velocity(), expected), 0.0f, 0.5f)
            << c.kind << ": " << body->Velocity().x << ", " << body->Velocity().y << ", "
            << body->Velocity().z;
        StepSeconds(1.1f);
    }
}

}  // namespace
