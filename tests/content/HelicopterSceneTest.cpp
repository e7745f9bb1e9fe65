// The parked helicopter of the game scene, flown as a player flies it with the keys, the mouse
// and the pad: the get-in and the spin-up, the take-off, the climb, the flight forwards, the
// turn with the view, the minigun and the rockets, and the tip-over of a helicopter left in the
// air.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/combat/RangeWeaponProjectile.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/controls/panels/ControlPanel.h"
#include "game/controls/panels/ControlsPanelManager.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/guns/HelicopterGunController.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::Vehicle::DrivableHelicopter;
using Game::Vehicle::HelicopterController;
using Game::Vehicle::HelicopterGunController;

float Heading(const Transform& t) {
    const float y = Quat::EulerAngles(t.Rotation()).y;
    return y > 180.0f ? y - 360.0f : y;
}

class HelicopterSceneTest : public Testing::PictureTest {
protected:
    void Board() {
        hero = PlayGame(false);
        ASSERT_NE(hero, nullptr);
        interactions = PlayerInteractionsManager::Instance();
        heli = World::Current().FindObjectOfType<DrivableHelicopter>();
        ASSERT_NE(heli, nullptr);
        const Transform& t = heli->GetTransform();
        Vector3 at =
            t.Position() - t.Right() * (0.5f * heli->VehicleSpecificPrefab->MaxWidth + 1.0f);
        at.y = 0.0f;
        hero->GetTransform().SetPosition(at);
        if (auto* body = hero->GetComponent<Rigidbody>()) body->SetVelocity(Vec3::Zero);
        Frames(5);
        interactions->LastDrivableVehicle = heli;
        interactions->GetIntoVehicle();
        ASSERT_TRUE(Until(10.0f, [&] { return interactions->inVehicle; }));
        ride = dynamic_cast<HelicopterController*>(heli->controller.Get());
        ASSERT_NE(ride, nullptr);
    }
    void Hold(KeyCode key, float seconds) {
        InputSystem::Current()->Play(InputScript().KeyDown(key));
        Seconds(seconds);
        InputSystem::Current()->Play(InputScript().KeyUp(key));
        Frames(2);
    }
    void HoldMouse(int button, float seconds) {
        InputSystem::Current()->Play(InputScript().MouseDown(button));
        Seconds(seconds);
        InputSystem::Current()->Play(InputScript().MouseUp(button));
        Frames(2);
    }
    // The hero's hips on the seat's and inside the cabin, between its floor and its roof, as
    // the helicopter's own space measures them.
    void ExpectSeated(const char* when) {
        SCOPED_TRACE(when);
        const Transform& t = heli->GetTransform();
        const Transform* cabin = t.Find("Model/Cabin");
        const Transform* roof = t.Find("Model/CabinTop");
        const Transform* seat = t.Find("Specific/Seat/metarig/hips");
        ASSERT_TRUE(cabin && roof && seat);
        // The hero's hips ride under the seat's skeleton: the one of the two that isn't the seat's.
        const Transform* hips = nullptr;
        const Transform& rig = *seat->Parent();
        for (int i = 0; i < rig.ChildCount(); ++i)
            if (rig.GetChild(i) != seat) hips = rig.GetChild(i);
        ASSERT_NE(hips, nullptr) << "the hero's hips are not on the seat's skeleton";
        const Vector3 at = t.InverseTransformPoint(hips->Position());
        EXPECT_LT(Vec3::Distance(at, t.InverseTransformPoint(seat->Position())), 0.1f)
            << at.x << " " << at.y << " " << at.z;
        const Vector3 c = cabin->LocalPosition(), size = cabin->LocalScale();
        EXPECT_LT(std::fabs(at.x - c.x), 0.5f * size.x) << "beside the cabin at x " << at.x;
        EXPECT_LT(std::fabs(at.z - c.z), 0.5f * size.z) << "before or behind it at z " << at.z;
        EXPECT_GT(at.y, c.y - 0.5f * size.y) << "under its floor";
        EXPECT_LT(at.y, roof->LocalPosition().y - 0.5f * roof->LocalScale().y) << "over its roof";
    }
    static ControlsType Panel() {
        const ControlPanel* panel = ControlsPanelManager::Instance()->ActivePanel();
        return panel ? panel->GetPanelType() : ControlsType::None;
    }

    Game::Character::CharacterController::Player* hero = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
    DrivableHelicopter* heli = nullptr;
    HelicopterController* ride = nullptr;
};

TEST_F(HelicopterSceneTest, TheParkedHelicopterTakesOffClimbsFliesTurnsAndFires) {
    Board();
    EXPECT_EQ(Panel(), ControlsType::Copter);
    auto* guns =
        heli->GunOfRide() ? heli->GunOfRide()->GetComponent<HelicopterGunController>() : nullptr;
    ASSERT_NE(guns, nullptr) << "the helicopter rides unarmed";
    ASSERT_NE(guns->Minigun(), nullptr);
    ASSERT_NE(guns->Launcher(), nullptr);
    // The get-in and the blades' spin-up: grounded, the guns are silent.
    ASSERT_TRUE(Until(20.0f, [&] { return ride->AvaibleToFly(); }));
    ExpectSeated("on the ground");
    Shoot("heli-seated.png");
    const int bullets = guns->Minigun()->AmmoInCartridgeCount();
    HoldMouse(0, 0.5f);
    EXPECT_EQ(guns->Minigun()->AmmoInCartridgeCount(), bullets) << "it fired on the ground";

    Rigidbody& body = *heli->MainRigidbody();
    const Vector3 start = body.Position();
    Hold(KeyCode::Space, 1.5f);
    // Let go, the climb dies away over a few seconds.
    Seconds(2.0f);
    EXPECT_FALSE(ride->IsGrounded());
    EXPECT_GT(body.Position().y, start.y + 8.0f) << "the climb key did not lift it";
    ExpectSeated("in the air");
    Shoot("heli-climb.png");

    // Forwards with the nose down.
    const Vector3 forward = heli->GetTransform().Forward();
    const Vector3 before = body.Position();
    InputSystem::Current()->Play(InputScript().KeyDown(KeyCode::W));
    Seconds(2.0f);
    EXPECT_GT(ride->XTiltAngle(), 10.0f);
    Shoot("heli-forward.png");
    InputSystem::Current()->Play(InputScript().KeyUp(KeyCode::W));
    Frames(2);
    const Vector3 moved = body.Position() - before;
    EXPECT_GT(Vec3::Dot(Vector3(moved.x, 0.0f, moved.z), forward), 5.0f);

    // The view turned with the right stick: the helicopter follows it.
    const float heading = Heading(heli->GetTransform());
    InputSystem::Current()->Play(InputScript().GamepadAxis(2, 1.0f));
    Seconds(1.5f);
    InputSystem::Current()->Play(InputScript().GamepadAxis(2, 0.0f));
    Seconds(1.5f);
    const float turned = std::fabs(Heading(heli->GetTransform()) - heading);
    EXPECT_GT(std::min(turned, 360.0f - turned), 20.0f) << "it did not turn with the view";

    // The view tipped down onto the street ahead with the right stick, the minigun, then a
    // rocket.
    InputSystem::Current()->Play(InputScript().GamepadAxis(3, 1.0f));
    Seconds(0.8f);
    InputSystem::Current()->Play(InputScript().GamepadAxis(3, 0.0f).MouseDown(0));
    Seconds(0.6f);
    Shoot("heli-minigun.png");
    InputSystem::Current()->Play(InputScript().MouseUp(0));
    Frames(2);
    EXPECT_LT(guns->Minigun()->AmmoInCartridgeCount(), bullets - 5);
    const int rockets = guns->Launcher()->AmmoInCartridgeCount();
    InputSystem::Current()->Play(InputScript().MouseDown(1));
    Frames(6);
    Shoot("heli-rocket.png");
    InputSystem::Current()->Play(InputScript().MouseUp(1));
    Frames(2);
    EXPECT_LT(guns->Launcher()->AmmoInCartridgeCount(), rockets);
    EXPECT_NE(World::Current().FindObjectOfType<Game::Weapons::Projectile>(), nullptr)
        << "no rocket flies";
    EXPECT_EQ(guns->CurrentLauncherPointIndex(), 1);
}

}  // namespace
