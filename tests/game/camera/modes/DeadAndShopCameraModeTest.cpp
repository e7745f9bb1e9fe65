// The death camera circling the fallen hero, and the shop camera gliding to its viewpoint beside
// the item on show.
#include <gtest/gtest.h>

#include <cmath>

#include "game/camera/modes/ShopCameraMode.h"
#include "game/camera/utils/Math.h"
#include "tests/game/camera/RigFixture.h"

using namespace Engine;
using namespace Game::Character;

namespace {

class DeadAndShopCameraModeTest : public Testing::RigTest {
protected:
    void SetUp() override {
        BuildRig();
        Steps(150);
    }
    // Until the blend from the old view has ended.
    void Settle() {
        for (int i = 0; i < 200 && rig->InTransition(); ++i) Steps(1);
        ASSERT_FALSE(rig->InTransition());
    }
    float Yaw() {
        float yaw = 0.0f, elevation = 0.0f;
        Utils::Math::ToSpherical(View().Forward(), yaw, elevation);
        return yaw;
    }
    float PitchDown() {
        float yaw = 0.0f, elevation = 0.0f;
        Utils::Math::ToSpherical(View().Forward(), yaw, elevation);
        return -elevation * Mathf::Rad2Deg;
    }
    float DistanceToHero() {
        return Vec3::Distance(View().Position(), hero->GetTransform().Position());
    }
};

// Half a radian a second about the body, 50 degrees down, looking at it.
TEST_F(DeadAndShopCameraModeTest, TheDeathCameraCirclesTheBodyAtItsFixedPitch) {
    rig->SetMode(Modes::Type::Dead);
    Settle();
    const float before = Yaw();
    Steps(50);
    EXPECT_NEAR(std::remainder(Yaw() - before, 2.0f * Mathf::PI), 0.5f, 1e-3f);
    EXPECT_NEAR(PitchDown(), 50.0f, 1e-2f);
    const Vector3 toBody = Vec3::Normalize(hero->GetTransform().Position() - View().Position());
    EXPECT_NEAR(Vec3::Dot(toBody, View().Forward()), 1.0f, 1e-4f);
    for (int i = 0; i < 12; ++i) {
        Steps(50);
        EXPECT_NEAR(PitchDown(), 50.0f, 1e-2f);
    }
}

// With "Collision" off it keeps the 4 m it had when it took over; with it on it eases to its
// own "Distance" of 2 m.
TEST_F(DeadAndShopCameraModeTest, TheDeathCameraKeepsItsDistanceUnlessCollisionIsOn) {
    for (const bool withCollision : {false, true}) {
        Config& walk = *onFoot->Configuration();
        walk.SetFloat("Default", "Distance", 4.0f);
        dead->GetComponent<DeadConfig>()->SetBool("Default", "Collision", withCollision);
        rig->ResetCameraMode();
        Steps(300);
        ASSERT_NEAR(DistanceToHero(), 4.0f, 1e-2f);
        rig->SetMode(Modes::Type::Dead);
        Settle();
        Steps(200);
        EXPECT_NEAR(DistanceToHero(), withCollision ? 2.0f : 4.0f, 1e-2f) << withCollision;
        EXPECT_NEAR(dead->TargetDistance(), withCollision ? 2.0f : 4.0f, 1e-2f);
    }
}

TEST_F(DeadAndShopCameraModeTest, TheShopCameraGlidesToTheViewpointBesideTheItem) {
    SceneObject* shelf = SceneObject::Create("Shelf");
    shelf->GetTransform().SetPositionAndRotation({20.0f, 0.0f, 0.0f}, Quat::Euler(0, 90, 0));
    SceneObject* item = SceneObject::Create("Pistol");
    item->GetTransform().SetParent(&shelf->GetTransform(), false);
    item->GetTransform().SetLocalPosition({0.5f, 1.2f, 0.3f});
    auto* shop = SceneObject::Create("ShopCamera")->AddComponent<Modes::ShopCameraMode>();
    rig->SetCameraTarget(&item->GetTransform());
    rig->SetMode(shop);

    SceneObject* finder = shop->PositionFinder();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->Name(), "Position Finder");
    EXPECT_EQ(finder->GetTransform().Parent(), &shelf->GetTransform());
    EXPECT_LT(Vec3::Distance(finder->GetTransform().LocalPosition(), {-2.0f, 1.2f, 0.3f}), 1e-4f);
    const Vector3 toItem =
        Vec3::Normalize(item->GetTransform().Position() - finder->GetTransform().Position());
    EXPECT_NEAR(Vec3::Dot(finder->GetTransform().Forward(), toItem), 1.0f, 1e-4f);
    EXPECT_FALSE(shop->SetCameraConfigMode("Aim"));

    // One hundredth of the way each frame, whatever the frame's length.
    const float start = Vec3::Distance(View().Position(), finder->GetTransform().Position());
    Steps(1);
    const float next = Vec3::Distance(View().Position(), finder->GetTransform().Position());
    EXPECT_NEAR(next / start, 0.99f, 0.01f);
    world.RunFrames(600, 1.0f / 60.0f);
    EXPECT_LT(Vec3::Distance(View().Position(), finder->GetTransform().Position()), 0.1f);
    EXPECT_GT(Vec3::Dot(View().Forward(), finder->GetTransform().Forward()), 0.999f);
}

}  // namespace
