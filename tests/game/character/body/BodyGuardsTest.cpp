// The guards that keep fast bodies in the world, and the arm solvers: a fall of 10 m in one
// step onto a thin floor, the way out of a building, a loose child body kept near its parent,
// an arm reaching for a point and the left hand on the gun while aiming.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/character/body/DontGoThroughThings.h"
#include "game/character/body/DontGoTrowBuilding.h"
#include "game/character/body/RealFixedJoint.h"
#include "game/character/body/RigidBodySlowDown.h"
#include "game/character/body/ShootinIKHandler.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::GlobalComponent::RealFixedJoint;
using Testing::BodyLayers;

// Each case places boxes on layers the guards look at, lets the world run for a few steps or
// frames and reads positions and speeds back. Guarded and unguarded, paused and unpaused bodies go
// through the same moves, so a difference in the end comes from the guard alone.
class BodyGuardsTest : public Testing::BodyTest {
protected:
    // A 1 m box body high above a floor 5 cm thick whose top is at y = 0.
    Rigidbody& Faller(bool guarded, const Vector3& at) {
        SceneObject* o = Box("Faller", at, Vec3::One, 0);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(80.0f);
        // The guard goes on last, when the collider and the Rigidbody are already on the object.
        if (guarded) o->AddComponent<DontGoThroughThings>();
        return *body;
    }
    // Centre -0.025 plus half of 0.05 puts the top at 0. The floor spans x from -10 to 10, which
    // leaves room for two bodies 10 m apart.
    void ThinFloor() { Box("Floor", {0, -0.025f, 0}, {20, 0.05f, 20}, BodyLayers::SimpleStatic); }
};

TEST_F(BodyGuardsTest, ABodyFallingTenMetresInOneStepStopsOnAThinFloor) {
    ThinFloor();
    // The unguarded run proves that the setup really does let a body through; without it the
    // guarded result would say little. The second body falls at x = 5, clear of the first one at x
    // = -5.
    for (bool guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "guarded" : "unguarded");
        Rigidbody& body = Faller(guarded, {guarded ? 5.0f : -5.0f, 9.0f, 0});
        Steps(1);
        // At 0.02 s a step, 500 m/s is 10 m: the body goes from 9 to about -1 in the first step
        // and to about -11 in the second, so the unguarded limit of -5 needs both steps.
        body.SetVelocity({0, -500, 0});
        Steps(1);
        Steps(1);
        if (!guarded) {
            EXPECT_LT(body.Position().y, -5.0f) << "without the guard it passes through";
            continue;
        }
        const float partial = body.GetComponent<DontGoThroughThings>()->PartialExtent();
        EXPECT_NEAR(partial, 0.45f, 1e-4f) << "half the box less its skin";
        EXPECT_GT(body.Position().y, 0.0f) << "above the floor";
        // Resting on the floor, the 1 m box has its centre at 0.5, so 0.6 allows a gap of 10 cm.
        EXPECT_LT(body.Position().y, 0.6f);
        // The 0.2 leaves room for what gravity adds in one step, 9.81 * 0.02 = 0.196 m/s.
        EXPECT_LE(Vec3::Magnitude(body.Velocity()), 5.0f + 0.2f);
    }
}

TEST_F(BodyGuardsTest, AfterAPauseOfThreeTenthsOfASecondTheFirstStepChecksNothing) {
    // Without gravity the box hovers at 2 m, so the height after the move is exactly 2 - 5 = -3.
    Physics::SetGravity(Vec3::Zero);
    ThinFloor();
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "after a pause" : "without a pause");
        Rigidbody& body = Faller(true, {paused ? 5.0f : -5.0f, 2.0f, 0});
        Steps(1);
        auto* guard = body.GetComponent<DontGoThroughThings>();
        // Only the paused run has its guard off for the 0.3 s. The other run waits just as long
        // with the guard on, so elapsed time by itself does not explain the result.
        guard->SetEnabled(!paused);
        StepSeconds(0.3f);
        // Both guards are on again before the body is moved, so the jump from 2 to -3 happens
        // under an enabled guard in both runs.
        guard->SetEnabled(true);
        // Put below the floor, as a vehicle exit or a cutscene may place a body.
        body.SetPosition(body.Position() - Vector3(0, 5, 0));
        Steps(2);
        if (paused)
            EXPECT_NEAR(body.Position().y, -3.0f, 1e-3f) << "a move across a pause is no fall";
        else
            EXPECT_GT(body.Position().y, 0.0f) << "a move through the floor is taken back";
    }
}

TEST_F(BodyGuardsTest, AHeroInsideABuildingIsPutOnTheTerrainOutside) {
    // A fixed seed makes any draw from the shared generator repeat from run to run.
    Random::InitState(17);
    Box("Street", {0, -0.5f, 0}, {200, 1, 200}, BodyLayers::Terrain);
    SceneObject* building = Box("Block", {0, 4, 0}, {14, 8, 14}, BodyLayers::SimpleStatic);
    // The trigger reaches 6.5 m each way from the middle, just inside the block's 7 m, and its
    // object carries the component. Hero and stranger both start within it.
    SceneObject* inside = Box("Inside", {0, 4, 0}, {13, 7, 13}, 0);
    inside->GetComponent<Collider>()->SetIsTrigger(true);
    inside->AddComponent<DontGoTrowBuilding>();
    SceneObject* hero = Box("Hero", {1, 2, 1}, Vec3::One, BodyLayers::Character);
    // The tag is what sets the hero apart: the stranger has the same size, layer and kind of body.
    hero->SetTag("Player");
    SceneObject* stranger = Box("Stranger", {-1, 2, -1}, Vec3::One, BodyLayers::Character);
    // Kinematic bodies ignore gravity, so a change of place can't be a fall. The stranger's
    // tolerance of 1e-4 depends on this.
    for (SceneObject* o : {hero, stranger}) o->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(2);
    const Vector3 at = hero->GetTransform().Position();
    EXPECT_NEAR(at.y, 1.0f, 1e-3f) << "1 m over the terrain";
    // One coordinate beyond 7 is enough to be outside the square block, whichever side the way out
    // is on.
    EXPECT_TRUE(std::fabs(at.x) > 7.0f || std::fabs(at.z) > 7.0f) << "outside the block";
    EXPECT_LT(Vec3::Distance(stranger->GetTransform().Position(), {-1, 2, -1}), 1e-4f)
        << "only the hero is taken out";
    (void)building;
}

TEST_F(BodyGuardsTest, ALooseChildBodyKeepsToItsParentsSpeedAndDistance) {
    Physics::SetGravity(Vec3::Zero);
    // The car gives the speed to compare with and stands still 10 m to the side. It is not the
    // parent, so a distance measured to it would be about 10.2 and not 2.
    SceneObject* mainObject = Box("Car", {10, 5, 0}, {2, 1, 4}, 0);
    Rigidbody* main = mainObject->AddComponent<Rigidbody>();
    // The parent is a plain object without a body; the bumper starts 2 m from it along z.
    SceneObject* anchor = SceneObject::Create("Anchor");
    anchor->GetTransform().SetPosition({0, 5, 0});
    SceneObject* loose = Box("Bumper", {0, 5, 2}, {1, 0.2f, 0.2f}, 0);
    loose->GetTransform().SetParent(&anchor->GetTransform());
    Rigidbody* own = loose->AddComponent<Rigidbody>();
    auto* slowDown = loose->AddComponent<RigidBodySlowDown>();
    slowDown->MainRigidbody = main;
    Steps(1);
    EXPECT_FLOAT_EQ(slowDown->StartDistanceToParant(), 2.0f);

    // The main body is at rest, so 2.9 and 3.2 lie just on either side of the 3 m/s limit.
    own->SetVelocity({0, 0, 2.9f});
    Frames(1, 0.01f);
    EXPECT_NEAR(own->Velocity().z, 2.9f, 1e-3f) << "within 3 m/s of the main body it stays";
    own->SetVelocity({0, 0, 3.2f});
    Frames(1, 0.01f);
    EXPECT_NEAR(own->Velocity().z, 0.0f, 1e-3f) << "beyond, it takes the main body's";

    own->SetPosition({0, 5, 3.5f});
    Frames(1, 0.001f);
    EXPECT_NEAR(Vec3::Distance(own->Position(), {0, 5, 0}), 2.0f, 1e-3f)
        << "pulled back to its distance, along its own direction";
    // A distance of 2 fits a whole sphere around the parent. This check picks the side the body
    // was on, so it went from z = 3.5 to 2 and not to -2.
    EXPECT_GT(own->Position().z, 1.9f);
}

// Puts the arm solver on the right upper arm of a bare skeleton. Tests move the target or set the
// bones, run one frame and read the bones back.
class ArmTest : public Testing::BodyTest {
protected:
    // The skeleton must be built before its bones can be found by name, and the joint gets its
    // links before the frame runs. Tests rely on that frame having passed when they read the arm's
    // lengths.
    void SetUp() override {
        BodyTest::SetUp();
        figure = SceneObject::Create("Figure");
        HumanoidSkeleton::Build(figure->GetTransform());
        shoulder = figure->GetTransform().FindDeep("upper_arm.R");
        forearm = figure->GetTransform().FindDeep("forearm.R");
        hand = figure->GetTransform().FindDeep("hand.R");
        target = &SceneObject::Create("Target")->GetTransform();
        joint = shoulder->GetSceneObject().AddComponent<RealFixedJoint>();
        joint->Forearm = forearm;
        joint->Hand = hand;
        joint->Target = target;
        joint->OfsetRotation = joint->ForearmOfsetRotation = joint->HandOfsetRotation = Vec3::Zero;
        joint->Transition = 1.0f;
        Frames(1);
    }
    SceneObject* figure = nullptr;
    Transform* shoulder = nullptr;
    Transform* forearm = nullptr;
    Transform* hand = nullptr;
    Transform* target = nullptr;
    RealFixedJoint* joint = nullptr;
};

TEST_F(ArmTest, TheHandReachesATargetWithinReachAndTheArmStretchesTowardsOneBeyond) {
    EXPECT_NEAR(joint->ArmLength(), 0.53f, 1e-4f);
    // The target is sqrt(0.01 + 0.04 + 0.09) = 0.374 m away, well within the arm's 0.53 m.
    target->SetPosition(shoulder->Position() + Vector3(0.1f, -0.2f, 0.3f));
    Frames(1);
    EXPECT_LT(Vec3::Distance(hand->Position(), target->Position()), 0.01f);
    EXPECT_NEAR(Vec3::Distance(shoulder->Position(), forearm->Position()), 0.28f, 1e-4f)
        << "the bones keep their lengths";

    // Too far: the elbow bends as for a reach of the arm's length less 0.1 m.
    target->SetPosition(shoulder->Position() + Vector3(0.0f, 0.0f, 2.0f));
    Frames(1);
    const float d = joint->ArmLength() - 0.1f;
    const float u = joint->UpperArmLength(), f = joint->ForearmLength();
    // Law of cosines for the angle at the shoulder. With u = 0.28, which leaves f = 0.25 of the
    // 0.53, and d = 0.43, the cosine is 0.2008 / 0.2408 = 0.834, an angle of about 33.5 degrees.
    const float expected = std::acos((d * d + u * u - f * f) / (2 * d * u)) * Mathf::Rad2Deg;
    EXPECT_NEAR(Vec3::Angle(forearm->Position() - shoulder->Position(),
                            target->Position() - shoulder->Position()),
                expected, 0.5f);
    // The bent arm spans 0.43 m along the line to the target, which here runs along z.
    EXPECT_GT(hand->Position().z - shoulder->Position().z, 0.4f) << "reaching towards it";
}

TEST_F(ArmTest, TransitionBlendsFromTheAnimatedPoseAndNeverPastTheSolvedOne) {
    target->SetPosition(shoulder->Position() + Vector3(0.1f, -0.2f, 0.3f));
    const Quaternion animated = shoulder->Rotation();
    joint->Transition = 0.0f;
    // The target has just moved, so a solver that still acted at 0 would turn the shoulder away
    // from this rotation.
    shoulder->SetRotation(animated);
    Frames(1);
    EXPECT_LT(Quat::Angle(shoulder->Rotation(), animated), 0.01f) << "0 keeps the animated pose";
    joint->Transition = 1.0f;
    // Shoulder and forearm go back to identity before both solves, so the two runs differ in
    // Transition alone and not in the pose they start from.
    shoulder->SetLocalRotation(Quat::Identity);
    forearm->SetLocalRotation(Quat::Identity);
    Frames(1);
    const Quaternion solved = shoulder->Rotation();
    joint->Transition = 3.0f;
    shoulder->SetLocalRotation(Quat::Identity);
    forearm->SetLocalRotation(Quat::Identity);
    Frames(1);
    EXPECT_LT(Quat::Angle(shoulder->Rotation(), solved), 0.01f) << "above 1 acts as 1";
}

TEST_F(BodyGuardsTest, TheLeftHandGoesToTheGripOnlyWhileAiming) {
    Human& h = Humanoid({0, 0, 0}, false);
    // The grip is fixed in the world, so the figure must not fall away from it while frames run.
    Physics::SetGravity(Vec3::Zero);
    auto* handler = h.GetSceneObject().AddComponent<ShootinIKHandler>();
    Transform* grip = &SceneObject::Create("Grip")->GetTransform();
    grip->SetPosition({0.0f, 1.25f, 0.35f});
    handler->leftIKHandTarget = grip;
    // The hook needs this flag and aiming together. The three phases have the flag alone, then
    // both, then aiming alone.
    handler->DoIKAnimation = true;
    Transform* leftHand = h.GetTransform().FindDeep("hand.L");
    Frames(2);
    EXPECT_GT(Vec3::Distance(leftHand->Position(), grip->Position()), 0.3f)
        << "not aiming: the hook does nothing";
    Driver(h).SetAiming(true);
    Frames(2);
    EXPECT_LT(Vec3::Distance(leftHand->Position(), grip->Position()), 0.02f);
    handler->DoIKAnimation = false;
    Frames(2);
    EXPECT_GT(Vec3::Distance(leftHand->Position(), grip->Position()), 0.3f);
}

}  // namespace
