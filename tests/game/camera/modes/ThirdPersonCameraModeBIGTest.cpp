// The on-foot camera behind a hero at the origin: pitch limits, the pitch's return while the hero
// walks, the per-frame move cap, the dead zone, the crouching head, the auto-aim pull, walls and
// the views that have no direction to look along.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "game/camera/utils/Math.h"
#include "game/character/targeting/TargetManager.h"
#include "tests/game/camera/RigFixture.h"

using namespace Engine;
using namespace Game::Character;
using Game::Character::CharacterController::TargetManager;

namespace {

class ThirdPersonCameraModeBIGTest : public Testing::RigTest {
protected:
    void SetUp() override {
        BuildRig();
        // Past the second of the activation's view behind the hero.
        Steps(60);
    }
    Config& Store() { return *onFoot->Configuration(); }
    // A stored value of the current set; the glide shows it within a quarter second.
    void Configure(const char* key, float value) {
        Store().SetFloat(Store().GetCurrentMode(), key, value);
        Steps(15);
    }
    // The hero walks along x at the speed for the time, one step per frame.
    void Walk(float speed, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Step + 0.5f); ++i) {
            Transform& t = hero->GetTransform();
            t.SetPosition(t.Position() + Vector3(speed * Step, 0.0f, 0.0f));
            Steps(1);
        }
    }
    // A swipe held for a frame, then let go.
    void Swipe(float x, float y) {
        Hold(InputScript().Axis("Horizontal_R", x).Axis("Vertical_R", y));
        Steps(1);
        Hold(InputScript().Axis("Horizontal_R", 0.0f).Axis("Vertical_R", 0.0f));
    }
    // [Units: degrees] Downward, from the camera itself.
    float CameraPitch() {
        float yaw = 0.0f, elevation = 0.0f;
        Utils::Math::ToSpherical(View().Forward(), yaw, elevation);
        return -elevation * Mathf::Rad2Deg;
    }
    static bool Finite(const Quaternion& q) {
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    }
};

TEST_F(ThirdPersonCameraModeBIGTest, TheViewStartsBehindTheHeroAtItsDistance) {
    // The distance it came with eases in at the collision's clip speed.
    Steps(100);
    EXPECT_EQ(rig->GetCurrentCameraMode(), onFoot);
    EXPECT_EQ(onFoot->Configuration(), onFoot->GetComponent<ThirdPersonConfigBIG>());
    EXPECT_NEAR(Vec3::Dot(View().Forward(), Vec3::Forward), 1.0f, 1e-4f);
    EXPECT_NEAR(onFoot->TargetDistance(), 2.0f, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(View().Position(), {0.0f, 0.0f, -2.0f}), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 60.0f);
}

TEST_F(ThirdPersonCameraModeBIGTest, ASwipePastTheLimitsHoldsThePitchThereInDegreesDownward) {
    struct Case {
        const char* set;
        float swipe;
        float pitch;
    };
    const Case cases[] = {{"Default", -1.0f, 80.0f},
                          {"Default", 1.0f, -80.0f},
                          {"SuperFlyNearWalls", -1.0f, 50.0f},
                          {"SuperFlyNearWalls", 1.0f, -50.0f}};
    for (const Case& c : cases) {
        onFoot->SetCameraConfigMode(c.set);
        Steps(15);
        Hold(InputScript().Axis("Vertical_R", c.swipe));
        Steps(3);
        EXPECT_NEAR(onFoot->Pitch(), c.pitch, 1e-3f) << c.set << " " << c.swipe;
        EXPECT_NEAR(CameraPitch(), c.pitch, 1e-2f) << c.set << " " << c.swipe;
        Hold(InputScript().Axis("Vertical_R", 0.0f));
        Steps(1);
    }
}

// Walking eases the pitch back to "DefaultYRotation", weighted from 0 right after a swipe to 1 a
// second later; standing or creeping at 0.1 m/s or less leaves it alone.
TEST_F(ThirdPersonCameraModeBIGTest, ThePitchReturnsOnlyWhileTheHeroWalksFasterThanATenth) {
    onFoot->AutoReset = false;
    Configure("AutoYRotation", 1.0f);
    Swipe(0.0f, -0.1f);
    const float swiped = onFoot->Pitch();
    ASSERT_NEAR(swiped, 0.5f * Mathf::Rad2Deg, 1e-2f);
    Steps(60);
    EXPECT_FLOAT_EQ(onFoot->Pitch(), swiped) << "standing";
    Walk(0.09f, 1.0f);
    EXPECT_NEAR(onFoot->Pitch(), swiped, 1e-4f) << "creeping";
    Walk(2.0f, 1.0f);
    EXPECT_LT(onFoot->Pitch(), swiped - 1.0f) << "walking";

    // Right after a swipe the weight is 0; the same walk eases it far less then.
    Swipe(0.0f, -0.1f);
    const float fresh = onFoot->Pitch();
    Walk(2.0f, 0.2f);
    const float early = fresh - onFoot->Pitch();
    Steps(60);
    const float rested = onFoot->Pitch();
    Walk(2.0f, 0.2f);
    const float late = rested - onFoot->Pitch();
    EXPECT_GT(late, 3.0f * early);
}

TEST_F(ThirdPersonCameraModeBIGTest, AJumpOfMoreThanFiveMetresInAFrameCountsAsFive) {
    hero->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_FLOAT_EQ(onFoot->TargetVelocity(), 5.0f / Step);
    hero->GetTransform().SetPosition({100.0f, 0.0f, 2.7f});
    Steps(20);
    hero->GetTransform().SetPosition({100.0f, 0.0f, 5.4f});
    Steps(1);
    EXPECT_NEAR(onFoot->TargetVelocity(), 0.3f / Step, 1e-2f) << "2.7 m over the nine-sample mean";
}

// With "DeadZone" (1, 2) the followed point stays while the filtered hero lies within the ellipse
// of half-axes 1 m across the view and 2 m along it, and is pulled to its edge beyond.
TEST_F(ThirdPersonCameraModeBIGTest, TheFollowedPointStaysInsideTheDeadZoneEllipse) {
    Store().SetVector2("Default", "DeadZone", {1.0f, 2.0f});
    Steps(15);
    const Vector3 start = onFoot->TargetPos();
    hero->GetTransform().SetPosition({0.0f, 0.0f, 1.8f});
    Steps(30);
    EXPECT_EQ(onFoot->TargetPos(), start) << "1.8 m along the view";
    hero->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Steps(30);
    hero->GetTransform().SetPosition({1.5f, 0.0f, 0.0f});
    Steps(30);
    EXPECT_NEAR(onFoot->TargetPos().x, 0.5f, 1e-3f) << "1.5 m across: pulled to 1 m behind";
    EXPECT_NEAR(onFoot->TargetPos().z, 0.0f, 1e-3f);
}

TEST_F(ThirdPersonCameraModeBIGTest, CrouchingLowersTheHeadToOneMetreTwenty) {
    hero->GetTransform().SetPosition({3.0f, 0.5f, 0.0f});
    Steps(1);
    EXPECT_NEAR(onFoot->GetTargetHeadPos().y, 0.5f + 1.6f, 1e-5f);
    Hold(InputScript().ButtonDown("Crouch"));
    Steps(1);
    EXPECT_NEAR(onFoot->GetTargetHeadPos().y, 0.5f + 1.2f, 1e-5f);
    EXPECT_FLOAT_EQ(onFoot->GetTargetHeadPos().x, 3.0f);
    Hold(InputScript().ButtonUp("Crouch"));
    Steps(1);
    EXPECT_NEAR(onFoot->GetTargetHeadPos().y, 0.5f + 1.6f, 1e-5f);
}

// Each press of Aim pulls the view toward the auto-aim target for 0.2 s, not longer.
TEST_F(ThirdPersonCameraModeBIGTest, HoldingAimPullsTowardTheAutoAimTargetForAFifthOfASecond) {
    auto* targeting = SceneObject::Create("TargetManager")->AddComponent<TargetManager>();
    // Started without a crosshair, the service turns auto-aim off; the test turns it on after.
    Steps(1);
    targeting->UseAutoAim = true;
    SceneObject* enemy = SceneObject::Create("Enemy");
    enemy->GetTransform().SetPosition({12.0f, 1.0f, 10.0f});
    targeting->AutoAimTarget = &enemy->GetTransform();
    auto pullFrames = [&] {
        int pulled = 0;
        for (int i = 0; i < 40; ++i) {
            const Vector3 before = View().Forward();
            Steps(1);
            pulled += Vec3::Angle(before, View().Forward()) > 1e-3f;
        }
        return pulled;
    };
    Hold(InputScript().ButtonDown("Aim"));
    const float before = Vec3::Angle(View().Forward(), enemy->GetTransform().Position());
    const int first = pullFrames();
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 11);
    EXPECT_TRUE(onFoot->AutoAimPerformed());
    EXPECT_LT(Vec3::Angle(View().Forward(), enemy->GetTransform().Position() - View().Position()),
              before);
    Hold(InputScript().ButtonUp("Aim"));
    Steps(2);
    EXPECT_FALSE(onFoot->AutoAimPerformed());
    Hold(InputScript().ButtonDown("Aim"));
    const int second = pullFrames();
    EXPECT_GE(second, 10) << "pressed again, pulled again";
    EXPECT_LE(second, 11);

    targeting->UseAutoAim = false;
    Hold(InputScript().ButtonUp("Aim").ButtonDown("Aim"));
    EXPECT_EQ(pullFrames(), 0) << "auto-aim switched off";
}

TEST_F(ThirdPersonCameraModeBIGTest, AWallBehindTheHeroPullsTheCameraInFrontOfIt) {
    Wall({0.0f, 1.0f, -1.3f}, {6.0f, 6.0f, 0.2f});
    Steps(150);
    EXPECT_NEAR(onFoot->CollisionDistance(), 0.7f, 1e-3f);
    EXPECT_NEAR(onFoot->TargetDistance(), 0.7f, 1e-2f);
    EXPECT_GT(View().Position().z, -1.2f) << "in front of the wall";
    EXPECT_FLOAT_EQ(camera->NearClipPlane, 0.07f);
}

// A frame without a physics step right after an activation still frames the hero, not the
// world's origin or where the hero stood before.
TEST_F(ThirdPersonCameraModeBIGTest, TheFirstFrameAfterAnActivationFramesTheHero) {
    hero->GetTransform().SetPosition({40.0f, 0.0f, 40.0f});
    rig->SetMode(dead);
    rig->SetMode(onFoot);
    world.RunFrames(1, 0.005f);
    EXPECT_LT(Vec3::Distance(onFoot->TargetPos(), {40.0f, 0.0f, 40.0f}), 1e-3f);
}

// Views with no direction to look along keep the camera's rotation.
TEST_F(ThirdPersonCameraModeBIGTest, NoDirectionToLookAlongKeepsTheRotation) {
    hero->GetTransform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    onFoot->Reset();
    Steps(60);
    ASSERT_NEAR(Vec3::Dot(View().Forward(), Vec3::Right), 1.0f, 1e-3f);

    // The hero on the camera when the mode starts.
    const Quaternion kept = View().Rotation();
    hero->GetTransform().SetPosition(View().Position());
    rig->SetMode(dead);
    rig->SetMode(onFoot);
    EXPECT_LT(Quat::Angle(View().Rotation(), kept), 1e-3f);
    hero->GetTransform().SetPosition(Vector3(0.0f));
    Steps(60);

    // The auto-aim target on the camera, pulled to at once.
    auto* targeting = SceneObject::Create("TargetManager")->AddComponent<TargetManager>();
    targeting->UseAutoAim = true;
    SceneObject* enemy = SceneObject::Create("Enemy");
    enemy->GetTransform().SetPosition(View().Position());
    targeting->AutoAimTarget = &enemy->GetTransform();
    onFoot->AutoAimSensitivity = 1.0f / Step;
    Hold(InputScript().ButtonDown("Aim"));
    Steps(3);
    EXPECT_NEAR(Vec3::Dot(View().Forward(), Vec3::Right), 1.0f, 1e-3f);
    EXPECT_TRUE(Finite(View().Rotation()));
}

}  // namespace

namespace {

// Turned aside by a swipe, the view holds there for its time-out and then swings back behind
// the hero.
TEST_F(ThirdPersonCameraModeBIGTest, AfterASwipeTheViewSwingsBackBehindTheHero) {
    onFoot->AutoReset = true;
    Swipe(0.3f, 0.0f);
    Steps(1);
    const Vector3 behind = hero->GetTransform().Forward();
    const float turned = Vec3::Dot(View().Forward(), behind);
    ASSERT_LT(turned, 0.95f) << "the swipe turned the view";
    Steps(40);
    EXPECT_NEAR(Vec3::Dot(View().Forward(), behind), turned, 0.01f) << "held for its time-out";
    Steps(300);
    Vector3 flat = View().Forward();
    flat.y = 0.0f;
    EXPECT_GT(Vec3::Dot(Vec3::Normalize(flat), behind), 0.99f) << "behind the hero again";
}

// Walking with the stick pushed to a side swings the view toward that side.
TEST_F(ThirdPersonCameraModeBIGTest, WalkingWithTheStickAsideSwingsTheViewTowardIt) {
    onFoot->AutoReset = false;
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        const float before = View().Forward().x;
        Hold(InputScript().Axis("Horizontal", side));
        Walk(2.0f * side, 1.0f);
        Hold(InputScript().Axis("Horizontal", 0.0f));
        Steps(1);
        EXPECT_GT(side * (View().Forward().x - before), 0.01f);
    }
}

}  // namespace
