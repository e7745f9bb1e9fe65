// Launchers: a shot is a pooled rocket that keeps its carrier's velocity, and a shot at a wall
// closer than a metre explodes at once with no rocket in the air.
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/RangeWeaponProjectile.h"
#include "tests/game/combat/ExplosivesFixture.h"

namespace {

using namespace Engine;
using Game::Weapons::RangeWeaponProjectile;

// Fires a launcher in a small scene and checks what each shot leaves behind: a rocket in flight,
// or a blast on the spot when a wall is too near. The fixture supplies a camera, a crosshair and a
// target manager for aiming, and a shooter who carries the launcher. Tests then compare the
// rockets in use in the pool, the ammunition left and the hits on the wall.
class LauncherTest : public Testing::ExplosivesTest {
protected:
    void SetUp() override {
        ExplosivesTest::SetUp();
        Factions();
        SceneObject* t = SceneObject::Create("TargetManager");
        // The manager stays inactive until its mask, camera and crosshair are filled in, so it is
        // switched on with its references complete.
        t->SetActive(false);
        targets = t->AddComponent<Game::Character::CharacterController::TargetManager>();
        // The shooter's own box is on the Ragdoll layer, outside this mask, so his body does not
        // stand in the way of his aim.
        targets->ShootingLayerMask = LayerMask::Of(Testing::BodyLayers::Character);
        targets->Camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        Screen::SetSize(1280, 720);
        auto* cross = SceneObject::Create("CrosshairStart")->AddComponent<RectTransform>();
        // Half of 1280 by 720, so the crosshair sits in the middle of the screen.
        cross->SetPosition({640.0f, 360.0f, 0.0f});
        targets->CrosshairStart = cross;
        t->SetActive(true);
        SceneObject* body =
            Box("Shooter", {0, 0, 0}, {0.4f, 0.4f, 0.4f}, Testing::BodyLayers::Ragdoll);
        shooter = body->AddComponent<HitEntity>();
        shooter->Faction = Faction::Gang;
        shooter->Initialization(true);
        SceneObject* gun = SceneObject::Create("Launcher");
        gun->SetActive(false);
        gun->GetTransform().SetParent(&body->GetTransform(), false);
        gun->GetTransform().SetLocalPosition({0, 1, 0.5f});
        SceneObject::Create("Muzzle")->GetTransform().SetParent(&gun->GetTransform(), false);
        launcher = gun->AddComponent<RangeWeaponProjectile>();
        launcher->Projectile = Template::Get(Testing::TestRocketTemplate);
        launcher->AmmoCartridgeCapacity = 4;
        launcher->AmmoOutOfCartridgeCount = 4;
        launcher->Damage = 30.0f;
        gun->SetActive(true);
        Steps(1);
        // Ammunition is set before Init, which leaves a full cartridge of four; that is why one
        // shot brings the count to three.
        launcher->Init();
    }
    // The pool fills the array and returns how many rockets it found. Eight places are ample for
    // tests that fire a single shot.
    int RocketsOut() const {
        std::array<BallisticProjectile*, 8> out{};
        return pool->GetItemInUse<BallisticProjectile>(std::span(out));
    }

    Game::Character::CharacterController::TargetManager* targets = nullptr;
    HitEntity* shooter = nullptr;
    RangeWeaponProjectile* launcher = nullptr;
};

TEST_F(LauncherTest, ARocketLeavesTheMuzzleWithTheCarriersVelocityAndExplodesOnTheWall) {
    Testing::HitRecorder& wall = Target("Wall", {0, 1, 30}, {6, 6, 1});
    SceneObject* truck = SceneObject::Create("Truck");
    auto* carrier = truck->AddComponent<Rigidbody>();
    // Without gravity the truck keeps its sideways 5 m/s and does not start to fall before the
    // shot.
    carrier->SetUseGravity(false);
    carrier->SetVelocity({5, 0, 0});
    launcher->BaseRigidbody = carrier;
    launcher->Attack(shooter, Vec3::Forward);
    ASSERT_EQ(RocketsOut(), 1);
    EXPECT_EQ(launcher->ammoInCartridgeCount, 3);
    std::array<BallisticProjectile*, 8> out{};
    // RocketsOut gives just the number, so the pool is asked again for the rocket itself.
    pool->GetItemInUse<BallisticProjectile>(std::span(out));
    Steps(1);
    const Vector3 v = out[0]->GetComponent<Rigidbody>()->Velocity();
    EXPECT_NEAR(v.x, 5.0f, 0.05f) << "the truck's speed kept";
    EXPECT_NEAR(v.z, 50.0f, 0.05f);
    EXPECT_EQ(out[0]->Owner(), shooter);
    // At 50 m/s the flight of about 29 m takes some 0.58 s. In that time the truck's speed carries
    // the rocket about 2.9 m sideways, so the wall has to be this wide to be hit.
    StepSeconds(1.0f);
    EXPECT_EQ(RocketsOut(), 0) << "gone in its blast";
    ASSERT_FALSE(wall.hits.empty());
    EXPECT_FLOAT_EQ(wall.hits[0].damage, 30.0f) << "the launcher's damage on the direct hit";
}

TEST_F(LauncherTest, AShotAtAWallWithinAMetreExplodesThereWithNoRocket) {
    targets->Camera->GetTransform().SetPosition({0, 1, -2});
    // The muzzle is at z 0.5, so the near face of this wall is only a fraction of a metre ahead of
    // it.
    Testing::HitRecorder& wall = Target("Wall", {0, 1, 0.8f}, {6, 6, 0.2f});
    launcher->Attack(shooter);
    EXPECT_EQ(RocketsOut(), 0);
    // The shot costs a round even though no rocket was launched.
    EXPECT_EQ(launcher->ammoInCartridgeCount, 3);
    ASSERT_GE(wall.hits.size(), 2u) << "the rocket's own hit, then its blast";
    EXPECT_FLOAT_EQ(wall.hits[0].damage, 30.0f) << "the template's direct damage";
    EXPECT_EQ(wall.hits[0].type, DamageType::Explosion);
    EXPECT_EQ(wall.hits[1].type, DamageType::Explosion);
}

}  // namespace
