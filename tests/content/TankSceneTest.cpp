// The hero drives the parked tank of the game scene with the keys: down the avenue on its
// tracks, then turning on the spot. Drawn for real, the pictures are kept in the folder named by
// OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/combat/RangedWeapon.h"
#include "game/controls/panels/ControlPanel.h"
#include "game/controls/panels/ControlsPanelManager.h"
#include "game/controls/panels/TankControlPanel.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/guns/TankGunController.h"
#include "tests/content/RideFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::Vehicle::DrivableTank;
using Game::Vehicle::TankController;
using Game::Vehicle::TankGunController;

// The fixture fixes the shared ride steps for the tank. OnTheAvenue, GetIn and Tap hide the base's
// functions of the same names, so each body must name RideSceneTest to reach the version that
// takes arguments.
class TankSceneTest : public Testing::RideSceneTest<DrivableTank> {
protected:
    void OnTheAvenue() { RideSceneTest::OnTheAvenue(0.1f); }
    TankController* GetIn() { return RideSceneTest::GetIn<TankController>(3); }
    static void Tap(KeyCode key) { RideSceneTest::Tap(key, 3); }
    // Takes its vector by value and drops the height, so a distance measured from the result
    // counts movement across the ground and not the hull bobbing.
    static Vector3 Flat(Vector3 v) {
        v.y = 0.0f;
        return v;
    }
};

TEST_F(TankSceneTest, TheTankDrivesDownTheAvenueAndTurnsOnTheSpot) {
    Play();
    OnTheAvenue();
    TankController* ride = GetIn();
    ASSERT_NE(ride, nullptr);
    const Vector3 start = vehicle->GetTransform().Position();
    Hold(KeyCode::W);
    ASSERT_TRUE(Until(8.0f, [&] { return ride->Speed() > 20.0f; })) << ride->Speed();
    Shoot("tank-drive.png");
    Release(KeyCode::W);
    // Only the part of the move along the world's forward axis counts, so sliding sideways or
    // backing up cannot pass.
    EXPECT_GT(Vec3::Dot(vehicle->GetTransform().Position() - start, Vec3::Forward), 5.0f)
        << "it drove forwards";
    // The height of the unit up vector is the cosine of the tilt: 0.95 allows about 18 degrees.
    EXPECT_GT(vehicle->GetTransform().Up().y, 0.95f) << "level on its tracks";
    EXPECT_TRUE(Until(8.0f, [&] { return ride->Speed() < 1.0f; })) << "coasting, it stops";

    // Heading and place are taken after the coasting check, so that the drive's leftover roll is
    // not counted against the turn.
    const float heading = Heading();
    const Vector3 before = vehicle->GetTransform().Position();
    Hold(KeyCode::D);
    // The remainder wraps the difference into -180 to 180, so crossing north does no harm: from
    // 350 to 55 the plain difference is -295, which wraps to 65 and passes. A left turn gives a
    // negative value and keeps waiting.
    ASSERT_TRUE(Until(6.0f, [&] { return std::remainder(Heading() - heading, 360.0f) > 60.0f; }))
        << "turned right by " << std::remainder(Heading() - heading, 360.0f);
    Shoot("tank-spot-turn.png");
    Release(KeyCode::D);
    EXPECT_LT(Vec3::Magnitude(Flat(vehicle->GetTransform().Position() - before)), 2.0f)
        << "on the spot";
    EXPECT_TRUE(interactions->inVehicle);
}

TEST_F(TankSceneTest, TheTankFiresItsCannonWhereTheViewLooks) {
    Play();
    OnTheAvenue();
    ASSERT_NE(GetIn(), nullptr);
    Engine::SceneObject* mount = vehicle->GunOfRide();
    ASSERT_NE(mount, nullptr) << "the ride mounts the cannon";
    auto* gun = mount->GetComponent<TankGunController>();
    ASSERT_NE(gun, nullptr);
    Game::Weapons::RangedWeapon* cannon = gun->Cannon();
    ASSERT_NE(cannon, nullptr);
    Seconds(1.0f);
    // The shot is recognised by this time moving on, so an earlier value left on the weapon does
    // not matter.
    const float before = cannon->lastAttackTime;
    Hold(KeyCode::Mouse0);
    ASSERT_TRUE(Until(2.0f, [&] { return cannon->lastAttackTime > before; })) << "it fired";
    Frames(3);
    Shoot("tank-fire.png");
    Release(KeyCode::Mouse0);
    // The tower follows the view, which looks down the hull: the barrel points ahead.
    const Vector3 barrel = vehicle->MainGun->GetTransform().Forward();
    // Both directions are unit vectors, so 0.9 lets the barrel stand up to about 26 degrees off
    // the hull's line.
    EXPECT_GT(Vec3::Dot(barrel, vehicle->GetTransform().Forward()), 0.9f);

    Tap(KeyCode::G);
    EXPECT_TRUE(Until(3.0f, [&] { return !interactions->inVehicle; }));
    EXPECT_EQ(vehicle->GunOfRide(), nullptr) << "the cannon goes back with the ride";
    // The pointer taken during the ride is still read here: the cannon is expected to be switched
    // off, not destroyed.
    EXPECT_FALSE(cannon->GetSceneObject().ActiveSelf());
}

// On a phone: the tank's own panel, its FIRE button's ring filling as the cannon reloads.
TEST_F(TankSceneTest, ThePhonePanelOfTheTankFillsItsReloadRingAfterAShot) {
    // Declared before Play and kept to the end of the test, so it spans the scene's start and
    // every check on the panel.
    Testing::OnScreenControlsShown phone;
    Play();
    OnTheAvenue();
    ASSERT_NE(GetIn(), nullptr);
    Seconds(1.0f);
    const ControlPanel* panel = ControlsPanelManager::Instance()->ActivePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPanelType(), ControlsType::Tank);
    Engine::Image* ring = TankControlPanel::Instance().ReloadIndicator.Get();
    ASSERT_NE(ring, nullptr);
    // The FIRE button held as a finger holds it.
    Engine::VirtualInput::SetButtonDown("Fire");
    Frames(3);
    Engine::VirtualInput::SetButtonUp("Fire");
    // The order matters: a ring that is already full would meet the second check without any shot,
    // so it must first be seen under half.
    EXPECT_TRUE(Until(1.0f, [&] { return ring->FillAmount < 0.5f; })) << "emptied by the shot";
    EXPECT_TRUE(Until(4.0f, [&] { return ring->FillAmount >= 1.0f; })) << "full when reloaded";
    Shoot("tank-panel.png");
}

}  // namespace
