// The hero drives the parked mech of the game scene with the keys: it stands up, walks down the
// avenue, turns a quarter right with one press, turns round when the stick is pulled back, takes
// its shooting stance standing still, and puts him out when it wades into deep water. Drawn for
// real, the pictures are kept in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/combat/RangedWeapon.h"
#include "game/controls/panels/ControlPanel.h"
#include "game/controls/panels/ControlsPanelManager.h"
#include "game/controls/panels/MechControlPanel.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/mech/MechAnimationController.h"
#include "game/vehicles/mech/MechController.h"
#include "game/vehicles/mech/MechGunController.h"
#include "tests/content/RideFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::Mech::DrivableMech;
using QuelmGames::Mech::MechBigfootController;

class MechSceneTest : public Testing::RideSceneTest<DrivableMech> {
protected:
    void OnTheAvenue() { RideSceneTest::OnTheAvenue(0.05f); }
    MechBigfootController* GetIn() { return RideSceneTest::GetIn<MechBigfootController>(6); }
    static void Tap(KeyCode key) { RideSceneTest::Tap(key, 6); }
    // Turned since, in degrees, -180 to 180.
    float TurnedFrom(float heading) const { return std::remainder(Heading() - heading, 360.0f); }
};

TEST_F(MechSceneTest, TheMechWalksTurnsByPressesAndTakesItsShootingStanceStandingStill) {
    Play();
    OnTheAvenue();
    MechBigfootController* ride = GetIn();
    ASSERT_NE(ride, nullptr);
    Game::Mech::MechAnimationController* walker = vehicle->AnimationController.Get();
    ASSERT_NE(walker, nullptr);
    Seconds(1.0f);  // standing up

    const Vector3 start = vehicle->GetTransform().Position();
    Hold(KeyCode::W);
    Seconds(3.0f);
    Shoot("mech-walk.png");
    Release(KeyCode::W);
    EXPECT_GT(Vec3::Dot(vehicle->GetTransform().Position() - start, Vec3::Forward), 3.0f)
        << "it walked forwards";
    EXPECT_GT(vehicle->GetTransform().Up().y, 0.99f) << "upright";
    Seconds(0.5f);

    float heading = Heading();
    Tap(KeyCode::X);
    Seconds(2.0f);
    EXPECT_NEAR(TurnedFrom(heading), 90.0f, 10.0f) << "one press, a quarter turn right";

    heading = Heading();
    Hold(KeyCode::S);
    Seconds(2.2f);
    Release(KeyCode::S);
    Seconds(0.5f);
    EXPECT_NEAR(std::fabs(TurnedFrom(heading)), 180.0f, 15.0f) << "pulled back, it turns round";

    Engine::SceneObject* mount = vehicle->GunController();
    ASSERT_NE(mount, nullptr) << "the ride mounts the guns";
    auto* guns = mount->GetComponent<Game::Mech::MechGunController>();
    ASSERT_NE(guns, nullptr);
    ASSERT_NE(guns->Laser(0), nullptr);
    const float before = guns->Laser(0)->lastAttackTime;
    Hold(KeyCode::Mouse0);
    EXPECT_TRUE(Until(1.0f, [&] { return walker->MakeShoot(); })) << "standing, it aims";
    EXPECT_TRUE(Until(1.0f, [&] { return guns->Laser(0)->lastAttackTime > before; }))
        << "the lasers fire";
    Frames(2);
    Shoot("mech-fire.png");
    Hold(KeyCode::W);
    EXPECT_TRUE(Until(1.0f, [&] { return !walker->MakeShoot(); })) << "walking, it does not";
    Release(KeyCode::W);
    Release(KeyCode::Mouse0);
    EXPECT_TRUE(interactions->inVehicle);
}

TEST_F(MechSceneTest, DeepWaterPutsTheHeroOutOfTheMechAtOnce) {
    Play();
    OnTheAvenue();
    ASSERT_NE(GetIn(), nullptr);
    vehicle->DeepInWater = true;
    Frames(3);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(vehicle->controller.Get(), nullptr);
}

// On a phone: the mech's own panel, with the big mech's side-turn buttons.
TEST_F(MechSceneTest, ThePhonePanelOfTheMechShowsItsSideTurnButtons) {
    Testing::OnScreenControlsShown phone;
    Play();
    OnTheAvenue();
    ASSERT_NE(GetIn(), nullptr);
    Seconds(3.0f);
    const ControlPanel* panel = ControlsPanelManager::Instance()->ActivePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPanelType(), ControlsType::Mech);
    MechControlPanel& mechPanel = MechControlPanel::Instance();
    for (const auto& button : {mechPanel.RotateLeft, mechPanel.RotateRight})
        EXPECT_TRUE(button && button->ActiveInHierarchy());
    EXPECT_TRUE(mechPanel.GetOutButton && mechPanel.GetOutButton->ActiveInHierarchy());
    Shoot("mech-panel.png");
    Tap(KeyCode::G);
    EXPECT_TRUE(Until(3.0f, [&] { return !interactions->inVehicle; }));
    EXPECT_FALSE(mechPanel.RotateRight->ActiveSelf()) << "hidden again with the panel";
}

}  // namespace
