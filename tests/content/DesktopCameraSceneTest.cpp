// The view on a desktop, turned with the mouse while the window holds the pointer: it stays where
// the mouse put it, the hero walks where it looks, and the crosshair passes beside his shoulder,
// so the rope and telekinesis can be aimed with the mouse at what lies ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/camera/rig/CameraManager.h"
#include "game/camera/utils/CursorLocking.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/powers/Telekinesis.h"
#include "game/character/targeting/TargetManager.h"
#include "game/controls/log/InGameLogManager.h"
#include "tests/content/FlowFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::TargetManager;
using Game::Character::Utils::CursorLocking;

class DesktopCameraSceneTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        hero = PlayGame(true);
        ASSERT_NE(hero, nullptr);
        camera = CameraManager::Instance()->ViewCamera.Get();
        ASSERT_NE(camera, nullptr);
        // The window holds the pointer, as it does while the game runs on a desktop, and the
        // mouse has moved.
        CursorLocking::Lock();
        Keys([](InputScript& s) { s.Axis("Mouse X", 0.01f); });
        Frames(1);
        Keys([](InputScript& s) { s.Axis("Mouse X", 0.0f); });
        Seconds(1.0f);
    }
    void TearDown() override {
        CursorLocking::Unlock();
        FlowTest::TearDown();
    }
    // [Units: degrees] the view's heading.
    float Yaw() const {
        const Vector3 f = camera->GetTransform().Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
    float HeroYaw() const {
        const Vector3 f = hero->GetTransform().Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
    static float Apart(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }
    // The mouse moved sideways for a few frames.
    void Turn(float perFrame, int frames) {
        Keys([perFrame](InputScript& s) { s.Axis("Mouse X", perFrame); });
        Frames(frames);
        Keys([](InputScript& s) { s.Axis("Mouse X", 0.0f); });
        Frames(1);
    }
    // The mouse moved up (positive) or down until the test holds.
    bool LookUntil(float perFrame, const std::function<bool()>& done) {
        const bool reached = Until(3.0f, [&] {
            Keys([&](InputScript& s) { s.Axis("Mouse Y", done() ? 0.0f : perFrame); });
            return done();
        });
        Keys([](InputScript& s) { s.Axis("Mouse Y", 0.0f); });
        Frames(2);
        return reached;
    }
    // The first thing the crosshair's ray meets past the hero.
    SceneObject* Sighted() const {
        const Rigidbody* own = hero->GetComponent<Rigidbody>();
        SceneObject* first = nullptr;
        float nearest = 1e9f;
        for (const RaycastHit& hit : Physics::RaycastAll(Crosshair(), 150.0f))
            if (hit.collider && !hit.collider->IsTrigger() && hit.rigidbody != own &&
                hit.distance < nearest) {
                nearest = hit.distance;
                first = &hit.collider->GetSceneObject();
            }
        return first;
    }
    int NoTargetShown() const {
        int n = 0;
        for (const auto& text : InGameLogManager::Instance().ShownMessages())
            if (text && text->GetText() == "No target in sight") ++n;
        for (const auto& text : InGameLogManager::Instance().WaitingMessages())
            if (text && text->GetText() == "No target in sight") ++n;
        return n;
    }
    // A key held over a few fixed steps.
    void Tap(KeyCode key) {
        InputScript s;
        s.AtFrame(0).KeyDown(key).AtFrame(4).KeyUp(key);
        InputSystem::Current()->Play(s);
        Frames(6);
    }
    Ray Crosshair() const {
        return camera->ScreenPointToRay(TargetManager::Instance()->RopeAimPosition());
    }

    Player* hero = nullptr;
    Camera* camera = nullptr;
};

TEST_F(DesktopCameraSceneTest, TheViewStaysWhereTheMousePutItAndTheHeroWalksThere) {
    const float before = Yaw();
    Turn(2.0f, 20);
    const float turned = Yaw();
    ASSERT_GT(Apart(turned, before), 20.0f) << "the mouse turned the view";
    Seconds(3.0f);
    EXPECT_LT(Apart(Yaw(), turned), 3.0f) << "left alone, it stays";

    Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
    Seconds(2.0f);
    Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
    EXPECT_LT(Apart(Yaw(), turned), 10.0f) << "W does not snap it back";
    EXPECT_LT(Apart(HeroYaw(), Yaw()), 15.0f) << "he walked where it looks";
}

TEST_F(DesktopCameraSceneTest, TheCrosshairPassesBesideTheHero) {
    const Ray ray = Crosshair();

    const Vector3 chest = hero->GetTransform().Position() + Vector3(0.0f, 1.3f, 0.0f);
    const Vector3 along = ray.origin + ray.direction * Vec3::Dot(chest - ray.origin, ray.direction);
    EXPECT_GT(Vec3::Distance(along, chest), 0.45f) << "off his back and shoulder";
    for (const RaycastHit& hit : Physics::RaycastAll(ray, 30.0f))
        EXPECT_NE(hit.rigidbody, hero->GetComponent<Rigidbody>()) << "the hero is not hit";
}

TEST_F(DesktopCameraSceneTest, AMissOfTheRopeSaysSoAndTheRopeAimedWithTheMouseReachesTheWall) {
    auto* driver = hero->GetComponent<AnimationController>();
    SceneObject* wall = Find("CityBlock/ClimbWall");
    ASSERT_TRUE(driver && wall);
    ASSERT_GT(Vec3::Distance(wall->GetTransform().Position(), hero->GetTransform().Position()),
              30.0f);
    // The view up at the empty sky and a shot at it.
    ASSERT_TRUE(LookUntil(0.05f, [&] { return Sighted() == nullptr; })) << "nothing in sight";
    const int before = NoTargetShown();
    Tap(KeyCode::Q);
    Frames(10);
    EXPECT_EQ(NoTargetShown(), before + 1) << "the miss is told, once";
    Seconds(1.5f);

    // Down to the wall at the end of the street, and the shot again.
    ASSERT_TRUE(LookUntil(-0.005f, [&] { return Sighted() == wall; })) << "the crosshair on it";
    Tap(KeyCode::Q);
    EXPECT_EQ(driver->RopeState(), AnimationController::RopeShootState::FlyStarting)
        << "the rope flies to the wall";
    ASSERT_TRUE(Until(
        1.0f, [&] { return driver->RopeState() == AnimationController::RopeShootState::Flying; }));
    const float from = hero->GetTransform().Position().x;
    Seconds(3.0f);
    EXPECT_GT(hero->GetTransform().Position().x, from + 15.0f) << "pulled along the street";
}

TEST_F(DesktopCameraSceneTest, TelekinesisAimedWithTheMouseLiftsTheCrate) {
    SceneObject* crate = Find("PropYard/Crate");
    ASSERT_NE(crate, nullptr);
    // Facing the crate, a shoulder's width to its side, where the crosshair's line passes it.
    const Vector3 at = crate->GetTransform().Position() + Vector3(0.6f, -0.4f, 6.0f);
    hero->GetTransform().SetPositionAndRotation(at, Quat::Euler(0.0f, 180.0f, 0.0f));
    hero->GetComponent<Rigidbody>()->SetVelocity(Vec3::Zero);
    Frames(2);
    Press(KeyCode::R);
    Frames(40);
    auto* power = hero->GetSceneObject().GetComponent<QuelmGame::Character::Telekinesis>();
    ASSERT_NE(power, nullptr);
    ASSERT_TRUE(LookUntil(-0.005f, [&] { return Sighted() == crate; })) << "the crosshair on it";
    Tap(KeyCode::T);
    EXPECT_EQ(power->Target(), crate);
}

}  // namespace
