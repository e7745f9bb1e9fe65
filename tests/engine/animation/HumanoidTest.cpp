/*
 * Runs an animated humanoid frame by frame and reads its bones back to check clips, blending, limb
 * targets and looking. The fixture builds the skeleton under one object, gives its avatar and the
 * locomotion controller to an animator, and adds a component that forwards the animator's limb
 * pass to a function the test sets. A test therefore sets that function or a parameter first, then
 * runs frames, then measures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "tests/engine/animation/AnimFixture.h"

using namespace Engine;

namespace {

// Sets limb targets and the look point in the animator's limb pass.
struct Targets : Component {
    // Empty until a test sets it, which leaves the clip's pose alone. The lambdas capture loop
    // variables by reference, so frames may run only while those variables live: the loops set a
    // new function and run their frames within the same turn.
    std::function<void(Animator&)> pass;
    int layers = 0;
    void OnAnimatorIK(int layer) override {
        // The comparison adds 1 for layer 0 and 0 for another layer, so the count tells whether
        // the base layer's pass ran. The function below runs whatever the layer.
        layers += layer == 0;
        if (pass) pass(*GetComponent<Animator>());
    }
};

class HumanoidTest : public Testing::AnimTest {
protected:
    SceneObject* hero = nullptr;
    Animator* animator = nullptr;
    Targets* targets = nullptr;

    void SetUp() override {
        hero = SceneObject::Create("Hero");
        auto avatar = HumanoidSkeleton::Build(hero->GetTransform());
        animator = hero->AddComponent<Animator>();
        animator->SetAvatar(avatar);
        animator->SetController(HumanoidClips::LocomotionController());
        targets = hero->AddComponent<Targets>();
    }
    Transform& Bone(const char* path) const {
        Transform* t = hero->GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
};

// Every clip of the library moves humanoid bones with finite values, and a looping one ends its
// cycle where it began, so a loop plays on without a jerk.
TEST_F(HumanoidTest, TheLibrarysClipsAreFiniteAndTheirLoopsCloseTheirCycles) {
    HumanoidClips::RegisterAll();
    int clips = 0;
    for (const char* name : {"Idle",
                             "Walk",
                             "Run",
                             "Sprint",
                             "CrouchIdle",
                             "CrouchWalk",
                             "AimWalkForward",
                             "AimWalkBack",
                             "StrafeLeft",
                             "StrafeRight",
                             "Jump",
                             "Fall",
                             "Land",
                             "SuperheroLanding",
                             "ClimbLow",
                             "ClimbMedium",
                             "Climb",
                             "WallHang",
                             "WallClimbDown",
                             "WallShimmyLeft",
                             "WallShimmyRight",
                             "Death",
                             "MeleePunch",
                             "MeleeJab",
                             "MeleeKick",
                             "MeleeSwing",
                             "Smash",
                             "Shoot",
                             "Reload",
                             "Aim",
                             "GetInVehicle",
                             "InVehicle",
                             "GetOutVehicle",
                             "JumpOutOfVehicle",
                             "RopeShoot",
                             "RopeFlying",
                             "RopeDrag",
                             "RopeFail",
                             "Glide",
                             "Fly",
                             "Swim",
                             "GetUpFromBack",
                             "GetUpFromChest"}) {
        auto clip = AnimationClipLibrary::Find(std::string("Humanoid/") + name);
        ASSERT_NE(clip, nullptr) << name;
        ++clips;
        EXPECT_TRUE(clip->IsHumanMotion()) << name;
        EXPECT_GT(clip->Length, 0.0f) << name;
        for (const ClipTrack& track : clip->Tracks) {
            // Twenty-one samples with both ends included: a clip 2 s long is read every 0.1 s.
            for (int i = 0; i <= 20; ++i) {
                const Vector3 v = track.Evaluate(clip->Length * static_cast<float>(i) / 20.0f);
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << name;
            }
            // A clip that plays once may end in another pose than it began in, so the closing
            // check is for loops alone.
            if (!clip->Loop) continue;
            const Vector3 start = track.Evaluate(0.0f), end = track.Evaluate(clip->Length);
            EXPECT_LT(Vec3::Distance(start, end), 1e-2f)
                << name << " bone " << static_cast<int>(track.bone);
        }
    }
    // Must equal the length of the list above, so a name added there raises it too.
    EXPECT_EQ(clips, 43);
}

TEST_F(HumanoidTest, SkeletonHasTheSharedBoneNamesAndStandsOnTheGround) {
    const char* paths[] = {"metarig/hips",
                           "metarig/hips/spine",
                           "metarig/hips/spine/chest",
                           "metarig/hips/spine/chest/head",
                           "metarig/hips/spine/chest/upper_arm.L",
                           "metarig/hips/spine/chest/upper_arm.L/forearm.L",
                           "metarig/hips/spine/chest/upper_arm.L/forearm.L/hand.L",
                           "metarig/hips/spine/chest/upper_arm.R/forearm.R/hand.R",
                           "metarig/hips/thigh.L",
                           "metarig/hips/thigh.L/shin.L",
                           "metarig/hips/thigh.L/shin.L/foot.L",
                           "metarig/hips/thigh.R/shin.R/foot.R"};
    for (const char* p : paths) EXPECT_NE(hero->GetTransform().Find(p), nullptr) << p;
    EXPECT_TRUE(animator->IsHuman());
    // This test runs no frame, so the heights are those of the skeleton as built, with the hero at
    // the origin.
    EXPECT_NEAR(hero->GetTransform().FindDeep("foot.L")->Position().y, 0.08f, 0.01f);
    EXPECT_NEAR(hero->GetTransform().FindDeep("head")->Position().y, 1.62f, 0.01f);
    // Left is -x for a figure that faces +z.
    EXPECT_LT(hero->GetTransform().FindDeep("hand.L")->Position().x, 0.0f);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftFoot),
              hero->GetTransform().FindDeep("foot.L"));
}

TEST_F(HumanoidTest, GroundedBlendsIdleWalkAndRunByForward) {
    Transform& thighL = Bone("metarig/hips/thigh.L");
    Transform& thighR = Bone("metarig/hips/thigh.R");
    // Largest angle seen at each speed. The speeds rise, so legs still swinging from the step
    // before are narrower than the maximum being sought; in falling order the run's 90 degrees
    // would leak into the walk's result.
    float widest[3] = {0, 0, 0};
    const float forward[3] = {0.0f, 0.5f, 1.0f};
    for (int k = 0; k < 3; ++k) {
        animator->SetFloat("Forward", forward[k]);
        for (int i = 0; i < 90; ++i) {
            // One frame at a time, since the widest moment of the stride can fall anywhere in the
            // 90 frames and a single reading at the end would miss it.
            Frames(1);
            // Legs swing against each other: their angle apart is the stride.
            float apart = Quat::Angle(thighL.LocalRotation(), thighR.LocalRotation());
            widest[k] = std::max(widest[k], apart);
        }
    }
    EXPECT_LT(widest[0], 1.0f);
    EXPECT_NEAR(widest[1], 50.0f, 5.0f);
    EXPECT_NEAR(widest[2], 90.0f, 5.0f);
    EXPECT_TRUE(In(*animator, "Grounded"));
    animator->SetBool("OnGround", false);
    Frames(10);
    EXPECT_TRUE(In(*animator, "Airborne"));
}

TEST_F(HumanoidTest, HandReachesItsTargetAndStretchesTowardsOneOutOfReach) {
    struct Case {
        Vector3 target;
        // -1 marks a target out of reach. It is a flag, not a length: the loop asks just whether
        // the value is 0.
        float expectedGap;  // 0 when reachable
    };
    const Case cases[] = {
        {{0.45f, 1.3f, 0.35f}, 0.0f},  // in front of the right shoulder
        {{0.05f, 1.25f, 0.3f}, 0.0f},  // in front of the chest
        {{0.5f, 1.6f, 1.5f}, -1.0f},   // far out ahead
    };
    for (const Case& c : cases) {
        targets->pass = [&](Animator& a) {
            a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
            a.SetIKPosition(AvatarIKGoal::RightHand, c.target);
        };
        Frames(2);
        Transform& shoulder = Bone("metarig/hips/spine/chest/upper_arm.R");
        Vector3 hand = hero->GetTransform().FindDeep("hand.R")->Position();
        if (c.expectedGap == 0.0f) {
            EXPECT_LT(Vec3::Distance(hand, c.target), 0.01f);
        } else {
            // The arm points at the target, fully stretched (less the solver's margin).
            Vector3 s = shoulder.Position();
            EXPECT_NEAR(Vec3::Distance(s, hand), 0.53f, 0.01f);
            // Distance alone would pass for an arm stretched the wrong way, so the direction is
            // checked as well, to within 1 degree.
            EXPECT_LT(Vec3::Angle(hand - s, c.target - s), 1.0f);
        }
    }
    EXPECT_GT(targets->layers, 0);
}

TEST_F(HumanoidTest, ElbowBendsTowardsItsHint) {
    const Vector3 target{0.3f, 1.35f, 0.4f};
    float elbowHeight[2];
    // The hints differ in height alone, 2.5 against 0.5, so a change in the elbow comes from the
    // hint and not from the hand's target, which is the same in both turns.
    const Vector3 hints[2] = {{0.6f, 2.5f, 0.0f}, {0.6f, 0.5f, 0.0f}};
    for (int k = 0; k < 2; ++k) {
        targets->pass = [&](Animator& a) {
            a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
            a.SetIKPosition(AvatarIKGoal::RightHand, target);
            a.SetIKHintPositionWeight(AvatarIKHint::RightElbow, 1.0f);
            a.SetIKHintPosition(AvatarIKHint::RightElbow, hints[k]);
        };
        Frames(2);
        EXPECT_LT(Vec3::Distance(hero->GetTransform().FindDeep("hand.R")->Position(), target),
                  0.01f);
        elbowHeight[k] = hero->GetTransform().FindDeep("forearm.R")->Position().y;
    }
    // The hand's target is below the shoulder: an elbow held up sits above the line to it.
    EXPECT_GT(elbowHeight[0], elbowHeight[1] + 0.1f);
}

TEST_F(HumanoidTest, WeightZeroLeavesTheAnimatedPose) {
    Frames(5);
    Vector3 before = hero->GetTransform().FindDeep("hand.L")->Position();
    targets->pass = [](Animator& a) {
        // The point is higher than the head, so even a slight pull of the hand towards it would
        // show against the 0.01 allowed below.
        a.SetIKPosition(AvatarIKGoal::LeftHand, {0, 2, 1});
        a.SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.0f);
    };
    Frames(1);
    Vector3 after = hero->GetTransform().FindDeep("hand.L")->Position();
    // Only the idle's breathing moves it.
    EXPECT_LT(Vec3::Distance(before, after), 0.01f);
}

TEST_F(HumanoidTest, FootTargetAndHandRotation) {
    Quaternion palm = Quat::Euler(0, 0, 90);
    targets->pass = [&](Animator& a) {
        // Position and rotation have separate weights: the foot is given a place without a
        // rotation, the hand a rotation without a place, and both goals are met in one pass.
        a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.0f);
        a.SetIKPosition(AvatarIKGoal::LeftFoot, {-0.15f, 0.4f, 0.3f});
        a.SetIKRotationWeight(AvatarIKGoal::RightHand, 1.0f);
        a.SetIKRotation(AvatarIKGoal::RightHand, palm);
    };
    Frames(2);
    EXPECT_LT(
        Vec3::Distance(hero->GetTransform().FindDeep("foot.L")->Position(), {-0.15f, 0.4f, 0.3f}),
        0.01f);
    EXPECT_LT(Quat::Angle(hero->GetTransform().FindDeep("hand.R")->Rotation(), palm), 0.5f);
}

TEST_F(HumanoidTest, HeadTurnsToTheLookPointWithinItsClamp) {
    Transform& head = Bone("metarig/hips/spine/chest/head");
    struct Case {
        Vector3 point;
        // Share of the half circle that is closed to the head: the cases fit a limit of 180 * (1 -
        // clamp) degrees, so 0 leaves it free and 0.5 stops it at 90. A point at 135 degrees is
        // then missed by 135 - 90 = 45.
        float clamp;
        float expectedAngle;  // between the head's forward and the way to the point
    };
    const Case cases[] = {
        {{3, 1.6f, 3}, 0.0f, 0.0f},    // 45 degrees to the side, free
        {{5, 1.6f, 0}, 0.5f, 0.0f},    // 90 degrees: just within a half clamp
        {{5, 1.6f, -5}, 0.5f, 45.0f},  // 135 degrees: the half clamp stops at 90
        {{0, 1.6f, -5}, 0.5f, 90.0f},  // straight behind: turns 90 degrees to a side
    };
    for (const Case& c : cases) {
        targets->pass = [&](Animator& a) {
            a.SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, c.clamp);
            a.SetLookAtPosition(c.point);
        };
        Frames(2);
        // The angle has no sign, so the point straight behind passes whichever side the head turns
        // to. The points lie at 1.6 and the head at about 1.62, so the difference in height stays
        // well inside the tolerance.
        float angle = Vec3::Angle(head.Forward(), c.point - head.Position());
        EXPECT_NEAR(angle, c.expectedAngle, 1.5f) << c.point.x << "," << c.point.z;
    }
}

TEST_F(HumanoidTest, AvatarHandedToAnotherAnimatorDrivesTheSameBones) {
    // A second animator above the model takes the avatar; the first is removed.
    SceneObject* body = SceneObject::Create("Body");
    hero->GetTransform().SetParent(&body->GetTransform(), false);
    auto* outer = body->AddComponent<Animator>();
    outer->SetAvatar(animator->GetAvatar());
    // The avatar was read from this animator above, so it can go now. Destroying it at once leaves
    // the outer one alone to write the bones in the frames below, and the fixture's pointer must
    // not be used after this.
    DestroyImmediate(animator);
    outer->SetController(HumanoidClips::LocomotionController());
    outer->SetFloat("Forward", 1.0f);
    Transform& thigh = Bone("metarig/hips/thigh.L");
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Measured from the identity rather than from the other leg, so a run gives 45 degrees
        // here and 90 in the blend test.
        widest = std::max(widest, Quat::Angle(thigh.LocalRotation(), Quat::Identity));
    }
    EXPECT_NEAR(widest, 45.0f, 3.0f);
    EXPECT_EQ(outer->GetBoneTransform(HumanBodyBones::Hips),
              hero->GetTransform().Find("metarig/hips"));
}

}  // namespace
