// The rope power on the real physics: what a shot takes for its target (walls to fly to, things
// to drag, what it skips and what stops it), its reach, the flight that ends on the wall, the
// cooldown of a shot from the air, and how hard a drag yanks what it holds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/DrivableCar.h"
#include "tests/game/character/movement/MovementFixture.h"

namespace {

using namespace Engine;
using Testing::BodyLayers;
using Testing::MovementTest;
using AnimState = Game::Character::CharacterController::AnimState;
using MoveState = Game::Character::CharacterController::Player::MoveState;
using RopeState = Game::Character::CharacterController::AnimationController::RopeShootState;

// A test arms the hero with RopeHero, builds a scene from Wall, Crate and Ahead, places the hero
// with Stand and fires with Shoot. The layer of a box decides its part: SimpleStatic is a wall to
// fly to, SmallDynamic and Ragdoll can be dragged, BigDynamic stops the shot.
class RopeStageTest : public MovementTest {
protected:
    Testing::OpenDriver& RopeHero(const Vector3& at = Vec3::Zero) {
        // Wall climbing is switched on because a rope flight ends in the WallClimb state, which
        // needs the feelers.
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
        // Any rope or clinging left from the case before is dropped first, so that it can't act on
        // the new place.
        driver->RopeFlyCancel();
        driver->Reset();
        // Transform and body are both moved, so that they agree when the next step runs.
        driver->GetTransform().SetPositionAndRotation(at, Quat::Identity);
        Body().SetPosition(at);
        Body().SetRotation(Quat::Identity);
        Body().SetVelocity(Vec3::Zero);
        pilot->Input.lookPos = at + Vector3(0.0f, 1.0f, 100.0f);
        Steps(3);
    }
    void Shoot() {
        // The button is down for a single step, so one call is one shot.
        pilot->Input.shootRope = true;
        Steps(1);
        pilot->Input.shootRope = false;
    }
    // A small box on the layer, floating with its near face at the distance ahead of the point.
    SceneObject* Ahead(const Vector3& from, float distance, int layer, float depth = 0.2f) {
        // The centre lies half a depth beyond the face: distance 5 and depth 0.2 put it at 5.1. In
        // height the box spans 0.5 to 1.5 m, across the ray at 1 m.
        return Box("Ahead", from + Vector3(0.0f, 1.0f, distance + depth * 0.5f),
                   {1.0f, 1.0f, depth}, layer);
    }
    SceneObject* Wall(const Vector3& from, float distance) {
        // The wall is 1 m thick, so the extra 0.5 puts its near face exactly at the distance: 10 m
        // ahead means a centre at 10.5.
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
    // Up to the cap, the length is 100 m divided by the cosine of the slope, which keeps the
    // horizontal reach at 100 m: 100 / cos 30 = 115.47 and 100 / cos 60 = 200. At 75 degrees that
    // would be 386, and straight up it has no limit, so both end at 200. Downward slopes count the
    // same.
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
    // The expected values lie on 24 - (d - 50)² / 100, cut off at zero. At 10 m that is 24 - 16 =
    // 8, at 95 m 24 - 20.25 = 3.75, and at 1 m and 99 m it is -0.01, hence 0.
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
    // In the second case the near box is itself on the wall layer, so its distance alone rules it
    // out. In the third the tag does, since that box is 5 m away.
    const Case cases[] = {
        {"a wall 10 m ahead", RopeState::FlyStarting, 10.0f},
        {"a crate 0.8 m ahead, then the wall", RopeState::FlyStarting, 10.0f},
        {"something tagged Player, then the wall", RopeState::FlyStarting, 10.0f},
        {"a crate to drag 6 m ahead, then the wall", RopeState::DragStarting, 6.0f},
        {"a stop 5 m ahead, then the wall", RopeState::Default, 0.0f},
        {"nothing", RopeState::Default, 0.0f},
    };
    // The boxes of earlier cases stay in the scene, so each case has its own lane: x runs from -30
    // to 45 in steps of 15 m, and walls 6 m wide leave 9 m between neighbours.
    float x = -45.0f;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        x += 15.0f;
        const Vector3 at{x, 0.0f, 0.0f};
        // The last case, "nothing", is the one without a wall.
        if (i < 5) Wall(at, 10.0f);
        if (i == 1) Ahead(at, 0.8f, BodyLayers::SimpleStatic);
        if (i == 2) Ahead(at, 5.0f, BodyLayers::SimpleStatic)->SetTag("Player");
        if (i == 3) Crate(at, 6.0f);
        if (i == 4) Ahead(at, 5.0f, BodyLayers::BigDynamic);
        Stand(at);
        // The time is taken before the shot to show that a shot restarts the cooldown even when it
        // hits nothing or is stopped.
        const float shot = driver->cooldownStartTime;
        Shoot();
        EXPECT_EQ(driver->RopeState(), c.state) << c.scene;
        EXPECT_GT(driver->cooldownStartTime, shot) << c.scene;
        // IsRopeFlying holds for a drag as well as for a flight, so it is compared with any state
        // but Default.
        EXPECT_EQ(driver->IsRopeFlying(), c.state != RopeState::Default) << c.scene;
        if (c.state == RopeState::FlyStarting) {
            EXPECT_NEAR(driver->RopeTarget().point.z, c.targetZ, 0.05f) << c.scene;
            EXPECT_NEAR(driver->RopeTarget().point.y, 0.0f, 0.1f)
                << c.scene << ": a metre under the anchor";
            // The count covers the whole test. It equals i + 1 because the three flights are the
            // first three cases; a flight placed after another kind of case would break the sum.
            EXPECT_EQ(jumps, static_cast<int>(i) + 1) << "the hop off the ground";
        }
        if (c.state == RopeState::DragStarting) {
            EXPECT_NEAR(driver->RopeTarget().point.z, c.targetZ, 0.05f) << c.scene;
        }
        driver->RopeFlyCancel();
        // The wait outlasts the cooldown, without which the next case's shot would be refused.
        StepSeconds(1.1f);
    }
}

TEST_F(RopeStageTest, InFlightWallsAreNoTargetButThingsAreStillDragged) {
    RopeHero();
    // The flight settings come before Stand, whose steps let the driver take them up. The
    // assertion below makes sure that the hero really is flying, or the missing wall target would
    // prove nothing.
    driver->UseRopeWhileFlying = driver->UseSuperFly = true;
    player->defMoveState = MoveState::Fly;
    Wall({20.0f, 0.0f, 0.0f}, 10.0f);
    Crate({40.0f, 0.0f, 0.0f}, 6.0f);
    Stand({20.0f, 0.0f, 0.0f});
    ASSERT_TRUE(driver->IsSuperFlying);
    Shoot();
    EXPECT_EQ(driver->RopeState(), RopeState::Default);
    EXPECT_FALSE(driver->IsRopeFlying());
    // The shot that found no target still started the cooldown, so the second one has to wait.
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
    // The two waits lie on either side of the 0.4 s delay: 0.3 s is still before it, 0.46 s is
    // past it.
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
    // The wall's near face is at z = 10. The wide tolerance allows for where the flight happens to
    // touch it.
    EXPECT_NEAR(At().z, 10.0f - 0.5f, 0.3f) << "half a metre out from the wall";
    EXPECT_GT(At().y, 3.0f) << "up on it";
    // A dot product of 1 between the hero's forward and +z means that he looks straight into the
    // wall.
    EXPECT_NEAR(Vec3::Dot(driver->GetTransform().Forward(), Vec3::Forward), 1.0f, 0.01f)
        << "facing it";
}

// Carried to the wall before the take-off comes (by the hop, say), the hero clings to it there
// and then: no flight at a wall he is already on.
TEST_F(RopeStageTest, AHeroAlreadyOnTheWallWhenTheTakeOffComesClingsToIt) {
    RopeHero();
    Wall(Vec3::Zero, 10.0f);
    Stand(Vec3::Zero);
    // The offset is scaled by ten to look well beyond the wall. From 1 m above the feet the ray
    // rises 7 m over the 10 m to the wall and meets it 8 m up.
    pilot->Input.lookPos = At() + Vector3(0.0f, 7.0f, 10.0f) * 10.0f + Vec3::Up;
    Shoot();
    ASSERT_EQ(driver->RopeState(), RopeState::FlyStarting);
    // The hero is put 0.45 m from the wall's face and 3 m up, within reach of his feelers, while
    // the take-off is still pending. His velocity is cleared so that any speed found later comes
    // from the driver.
    const Vector3 onTheWall{0.0f, 3.0f, 10.0f - 0.45f};
    driver->GetTransform().SetPosition(onTheWall);
    Body().SetPosition(onTheWall);
    Body().SetVelocity(Vec3::Zero);
    // Half a second carries the test past the 0.4 s take-off delay.
    StepSeconds(0.5f);
    EXPECT_EQ(driver->CurAnimState(), AnimState::WallClimb);
    EXPECT_EQ(driver->RopeState(), RopeState::Default);
    EXPECT_FALSE(driver->IsRopeFlying());
    // A real take-off gives more than 5 m/s towards the wall in the flight test, so staying below
    // 3 tells the two apart.
    EXPECT_LT(Vec3::Magnitude(Body().Velocity()), 3.0f) << "no take-off at the wall";
    EXPECT_GT(At().y, 2.0f) << "still up on it";
}

// The crate is yanked back with six times the pull and six times the lift; a body whose part was
// hit, with one and a half times the pull and the lift once; a parked car the same, its brakes
// let go so that it rolls.
TEST_F(RopeStageTest, TheDragYanksTheHitThingTowardsTheHeroByItsKind) {
    RopeHero();
    enum class Kind { Crate, Part, Car };
    struct Case {
        const char* name;
        Kind kind;
        float pull, lift;
    };
    float x = -40.0f;
    // The factors multiply the pull of ForceScale and a lift of 5 m/s. At about 10 m the scale is
    // near 8, so the crate gets roughly 48 m/s back and 30 up, the other two 12 and 5.
    for (const Case c : {Case{"a loose crate", Kind::Crate, 6.0f, 6.0f},
                         Case{"a body's part", Kind::Part, 1.5f, 1.0f},
                         Case{"a parked car", Kind::Car, 1.5f, 1.0f}}) {
        x += 20.0f;
        const Vector3 at{x, 0.0f, 0.0f};
        Rigidbody* body = nullptr;
        WheelCollider* wheel = nullptr;
        if (c.kind == Kind::Crate) {
            body = Crate(at, 10.0f)->GetComponent<Rigidbody>();
        } else {
            SceneObject* root = SceneObject::Create("Car");
            // The door's box is 1 m deep around the root, so a root at 10.5 puts its near face 10
            // m ahead, as far as the crate's.
            root->GetTransform().SetPosition(at + Vector3(0.0f, 1.0f, 10.5f));
            // The Rigidbody sits on the root and the collider on a child, so the shot hits a part
            // and the yank has to find its way to the body above. Its 500 kg against the crate's
            // 10 show that the yank is a change of velocity, independent of mass.
            body = root->AddComponent<Rigidbody>();
            body->SetMass(500.0f);
            body->SetUseGravity(false);
            SceneObject* door = SceneObject::Create("Door");
            door->SetLayer(BodyLayers::Ragdoll);
            door->GetTransform().SetParent(&root->GetTransform(), false);
            door->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
            if (c.kind == Kind::Car) {
                // Its wheel hangs clear of the ground; the car's enabling puts the brakes on.
                SceneObject* hub = SceneObject::Create("Wheel");
                hub->GetTransform().SetParent(&root->GetTransform(), false);
                wheel = hub->AddComponent<WheelCollider>();
                wheel->SetRadius(0.3f);
                wheel->SetSuspensionDistance(0.1f);
                // The car comes after its wheel, so that the wheel is there to be braked when the
                // car is enabled.
                root->AddComponent<Game::Vehicle::DrivableCar>();
                ASSERT_GT(wheel->BrakeTorque(), 0.0f) << "parked with its brakes on";
            }
        }
        Stand(at);
        Shoot();
        ASSERT_EQ(driver->RopeState(), RopeState::DragStarting) << c.name;
        // Both points are kept from the moment of the shot, since RopeTarget belongs to a rope
        // that is gone once the drag is over.
        const Vector3 from = Body().Position();
        const Vector3 point = driver->RopeTarget().point;
        StepSeconds(0.5f);
        EXPECT_EQ(driver->RopeState(), RopeState::DragStarting) << "waiting 0.5 s";
        // The yank comes in the very next step. Clearing the velocity just before it leaves the
        // yank alone to be measured.
        body->SetVelocity(Vec3::Zero);
        Steps(1);
        EXPECT_EQ(driver->RopeState(), RopeState::Default);
        const Vector3 toward = Vec3::Normalize(from - point);
        const float scale = AnimationController::ForceScale(Vec3::Distance(from, point));
        const Vector3 expected = toward * scale * c.pull + Vec3::Up * 5.0f * c.lift;
        EXPECT_NEAR(Vec3::Distance(body->Velocity(), expected), 0.0f, 0.5f)
            << c.name << ": " << body->Velocity().x << ", " << body->Velocity().y << ", "
            << body->Velocity().z;
        if (wheel) {
            EXPECT_EQ(wheel->BrakeTorque(), 0.0f) << "the brakes let go";
        }
        StepSeconds(1.1f);
    }
}

// A pedestrian who can fall is thrown down as a ragdoll that will get up, its hips yanked with
// six times the pull, and turns on the hero; one who can't is left standing where it was.
TEST_F(RopeStageTest, ADraggedPedestrianFallsAndTurnsOnTheHeroUnlessItCannotFall) {
    using Game::Enemy::BaseNPC;
    using Game::Enemy::HumanoidStatusNPC;
    using Game::Enemy::SmartHumanoidController;
    using ControllerType = BaseNPC::NPCControllerType;
    Factions();
    RopeHero();
    // This template is registered first because the pedestrian's builder below looks it up by
    // name.
    Template::Register("TestRopeSmart",
                       [](SceneObject& root) { root.AddComponent<SmartHumanoidController>(); });
    Template::Register("TestRopeNpc", [](SceneObject& root) {
        root.SetLayer(BodyLayers::Ragdoll);
        auto* box = root.AddComponent<BoxCollider>();
        // The box reaches from the feet to 1.8 m, so the ray at 1 m meets it. It is 0.6 m deep,
        // and a pedestrian placed at 10.3 has its near face 10 m from the hero.
        box->SetSize({0.6f, 1.8f, 0.6f});
        box->SetCenter({0.0f, 0.9f, 0.0f});
        root.AddComponent<Rigidbody>()->SetConstraints(FreezeRotation);
        SceneObject* model = SceneObject::Create("Model");
        model->GetTransform().SetParent(&root.GetTransform(), false);
        HumanoidSkeleton::Build(model->GetTransform());
        auto* npc = root.AddComponent<BaseNPC>();
        npc->RootModel = model;
        npc->SpecificNpcLinks = root.AddComponent<Game::Enemy::SpecificNPCLinks>();
        auto* status = root.AddComponent<HumanoidStatusNPC>();
        status->Faction = Faction::Civilian;
        status->Ragdoll = Template::Get(Testing::TestRagdollTemplate);
        status->RagdollWakeUper = Template::Get(Testing::TestWakeUperTemplate);
        npc->StatusNpc = status;
        npc->Controllers = {
            {ControllerType::Simple,
             Template::Get("TestCalm")->GetComponent<Testing::CalmController>()},
            {ControllerType::Smart,
             Template::Get("TestRopeSmart")->GetComponent<SmartHumanoidController>()}};
    });
    float x = -30.0f;
    for (const bool canFall : {true, false}) {
        SCOPED_TRACE(canFall ? "can fall" : "can't fall");
        x += 20.0f;
        const Vector3 at{x, 0.0f, 0.0f};
        SceneObject* walker = pool->GetFromPool(*Template::Get("TestRopeNpc"),
                                                at + Vector3(0.0f, 0.0f, 10.3f), Quat::Identity);
        auto* status = walker->GetComponent<HumanoidStatusNPC>();
        // The flag is set on the pooled instance before the shot, so both cases share one
        // template.
        status->Ragdollable = canFall;
        BaseNPC& npc = *status->BaseNPC;
        ASSERT_EQ(npc.CurrentControllerType(), ControllerType::Simple);
        Stand(at);
        Shoot();
        ASSERT_EQ(driver->RopeState(), RopeState::DragStarting);
        const Vector3 from = Body().Position();
        const Vector3 point = driver->RopeTarget().point;
        StepSeconds(0.5f);
        // The place is read one step before the yank, so that the later comparison covers the yank
        // alone.
        const Vector3 stood = walker->GetTransform().Position();
        Steps(1);
        ASSERT_EQ(driver->RopeState(), RopeState::Default);
        // The rope is spent on this one too, but nothing follows: no ragdoll, no change of
        // controller, and less than 5 cm of movement over ten more steps. As the last case it can
        // skip the cooldown wait.
        if (!canFall) {
            EXPECT_TRUE(walker->ActiveSelf());
            EXPECT_EQ(status->CurrentRagdoll(), nullptr);
            EXPECT_EQ(npc.CurrentControllerType(), ControllerType::Simple);
            Steps(10);
            EXPECT_LT(Vec3::Distance(walker->GetTransform().Position(), stood), 0.05f)
                << "not pulled";
            continue;
        }
        EXPECT_FALSE(walker->ActiveSelf()) << "the body gave way to its ragdoll";
        SceneObject* ragdoll = status->CurrentRagdoll();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_NE(ragdoll->GetComponentInChildren<Game::Enemy::RagdollWakeUper>(), nullptr)
            << "it will get up";
        // The controller was Simple before the shot, so the cast succeeds only if the drag has
        // switched it.
        auto* smart = dynamic_cast<SmartHumanoidController*>(npc.CurrentController());
        ASSERT_NE(smart, nullptr) << "it fights";
        ASSERT_EQ(smart->PrimaryTargets().size(), 1u);
        EXPECT_EQ(smart->PrimaryTargets()[0].Get(), static_cast<HitEntity*>(player));
        EXPECT_TRUE(smart->BackToDummyLogic());
        // The joints share the hips' yank with the whole ragdoll: its momentum is the hips'.
        Transform* hips = status->GetRagdollHips();
        ASSERT_NE(hips, nullptr);
        const float hipsMass = hips->GetSceneObject().GetComponent<Rigidbody>()->Mass();
        float mass = 0.0f;
        Vector3 momentum = Vec3::Zero;
        for (Rigidbody* part : ragdoll->GetComponentsInChildren<Rigidbody>()) {
            mass += part->Mass();
            momentum += part->Velocity() * part->Mass();
        }
        // Height is taken out so that the pull is measured along the ground; the lift is checked
        // by its sign alone.
        Vector3 toward = from - point;
        toward.y = 0.0f;
        // Momentum divided by the mass of the hips gives the speed they would have had alone. At
        // 10 m the scale of 8 times 6 makes 48 m/s, with 7.2 either way allowed; dividing by the
        // whole mass would give far less.
        const float pull = Vec3::Dot(momentum, Vec3::Normalize(toward)) / hipsMass;
        const float expected = AnimationController::ForceScale(Vec3::Distance(from, point)) * 6.0f;
        EXPECT_NEAR(pull, expected, expected * 0.15f) << "six times the pull, of " << mass;
        EXPECT_GT(momentum.y, 0.0f) << "lifted";
        StepSeconds(1.1f);
    }
}

}  // namespace
