// The vehicle guns: the helicopter's minigun and rockets fire only in the air, from the launch
// points in turn and never backwards; the tank's tower turns towards the aim point and its barrel
// stays within its elevation; the mech's lasers keep to their arc.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/RangeWeaponProjectile.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/guns/HelicopterGunController.h"
#include "game/vehicles/guns/TankGunController.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/mech/MechGunController.h"
#include "game/vehicles/mech/RayHitComparer.h"
#include "tests/game/vehicles/HelicopterFixture.h"

namespace {

using namespace Engine;
using Game::Vehicle::HelicopterGunController;
using Game::Vehicle::TankGunController;
using Game::Vehicle::VehicleController;
using Game::Weapons::RangedWeapon;
using Game::Weapons::RangeWeaponProjectile;

// Keys into the template registry. The helicopter guns' builder and the test code look templates
// up by these strings, so registration and lookup have to share them.
constexpr const char* TestGun = "TestVehicleGun";
constexpr const char* TestRockets = "TestVehicleRockets";
constexpr const char* TestHeliGuns = "TestHeliGuns";

// A gun that never runs dry, the shots the test counts.
template <typename Gun>
void BuildGun(SceneObject& root, float delay) {
    // Works for both gun classes because it touches just the fields they share. The delay is the
    // pause between shots: 0.1 for the minigun, 0.2 for the rockets.
    auto* gun = root.AddComponent<Gun>();
    gun->AttackDelay = delay;
    gun->AttackDistance = 300.0f;
    gun->Damage = 10.0f;
    gun->IsFiniteAmmo = false;
    // The count starts at a full 1000, which makes it a shot counter: below 1000 means the gun
    // fired, 999 means exactly one shot. Half a second of fire comes nowhere near emptying it.
    gun->AmmoCartridgeCapacity = 1000;
    gun->ammoInCartridgeCount = 1000;
    // The homing missile test adds 0.2 to this delay and waits 1.2 seconds before it launches
    // again.
    gun->RechargeDelay = 1.0f;
}

// Common ground for the helicopter, tank and mech tests: it registers the guns as templates, and a
// test then takes a controller from the pool, parents it to its vehicle and calls Init before
// pressing any button.
class VehicleGunsTest : public Testing::HelicopterTest {
protected:
    void SetUp() override {
        HelicopterTest::SetUp();
        Template::Register(TestGun, [](SceneObject& root) { BuildGun<RangedWeapon>(root, 0.1f); });
        Template::Register(TestRockets,
                           [](SceneObject& root) { BuildGun<RangeWeaponProjectile>(root, 0.2f); });
        // The two prefabs are looked up by name inside the builder, so both guns are registered
        // first.
        Template::Register(TestHeliGuns, [](SceneObject& root) {
            auto* guns = root.AddComponent<HelicopterGunController>();
            guns->MinigunPrefab = Template::Get(TestGun);
            guns->LauncherPrefab = Template::Get(TestRockets);
        });
        // Button state is set through static calls and does not belong to a fixture object.
        // Releasing both buttons here and again in TearDown keeps a press in one test from firing
        // the guns of the next.
        for (const char* button : {"Fire", "Fire2"}) VirtualInput::SetButtonUp(button);
    }
    void TearDown() override {
        for (const char* button : {"Fire", "Fire2"}) VirtualInput::SetButtonUp(button);
        HelicopterTest::TearDown();
    }

    // A helicopter with its minigun point under the nose and three launch points.
    DrivableHelicopter& ArmedHeli(const Vector3& at) {
        return Heli(at, [](SceneObject& o) {
            auto point = [&](const std::string& name, const Vector3& local) {
                SceneObject* p = SceneObject::Create(name);
                // The point is placed by its local position, so it moves and turns with the
                // helicopter wherever the test puts it.
                p->GetTransform().SetParent(&o.GetTransform(), false);
                p->GetTransform().SetLocalPosition(local);
                return &p->GetTransform();
            };
            auto* heli = o.GetComponent<DrivableHelicopter>();
            // Tests that put the camera at the helicopter's position plus (0, 0.2, 2.3) place it
            // exactly on this point. Keep the two in step.
            heli->MinigunPoint = point("MinigunPoint", {0.0f, 0.2f, 2.3f});
            // The order of this list is the order of fire that the rocket test expects, which it
            // checks through the points' names.
            heli->RocketsPoints = {point("Rocket0", {-1.3f, 0.5f, 1.0f}),
                                   point("Rocket1", {1.3f, 0.5f, 1.0f}),
                                   point("Rocket2", {0.0f, 0.1f, 2.3f})};
        });
    }
    // The guns of a ride, as the helicopter's ride start mounts them.
    HelicopterGunController& Guns(DrivableHelicopter& heli) {
        // Taken from the pool and not created, so a controller returned after one ride can come
        // back for the next with what it has kept.
        auto* guns = pool->GetFromPool<HelicopterGunController>(*Template::Get(TestHeliGuns));
        guns->GetTransform().SetParent(&heli.GetTransform(), false);
        // The pilot is read at this moment. A test that needs an owner for the shots must set the
        // field before it calls Guns.
        guns->Init(heli, pilot);
        return *guns;
    }

    // Null unless a test fills it in. The framework builds a new fixture object for each test, so
    // no pilot carries over.
    HitEntity* pilot = nullptr;
};

TEST_F(VehicleGunsTest, AHelicopterOnTheGroundDoesNotFire) {
    struct Case {
        const char* name;
        float height;
        bool fires;
    };
    int i = 0;
    for (const Case c : {Case{"grounded", 0.0f, false}, Case{"flying", 80.0f, true}}) {
        SCOPED_TRACE(c.name);
        // The counter spaces the cases 40 units apart: the grounded helicopter stands at x = 0,
        // the flying one at x = 40.
        const Vector3 at{40.0f * i++, c.height, 0.0f};
        DrivableHelicopter& heli = ArmedHeli({at.x, 0.0f, 0.0f});
        HelicopterController& ride = Flying(heli, at);
        HelicopterGunController& guns = Guns(heli);
        // Behind and above the helicopter, looking along +z, so the aim lies ahead of it in both
        // cases and only the height differs.
        camera->GetTransform().SetPosition(at + Vector3{0.0f, 4.0f, -8.0f});
        camera->GetTransform().SetRotation(Quat::Identity);
        Steps(2);
        // Guards the premise: if the helicopter were not in the state the case names, the
        // ammunition counts below would prove nothing.
        ASSERT_EQ(ride.IsGrounded(), !c.fires);
        VirtualInput::SetButtonDown("Fire");
        VirtualInput::SetButtonDown("Fire2");
        // Long enough for several shots at either delay, so a count still at 1000 means that
        // firing was refused and not merely that the gun was waiting.
        StepSeconds(0.5f);
        VirtualInput::SetButtonUp("Fire");
        VirtualInput::SetButtonUp("Fire2");
        // Comparing the two booleans checks both directions: some rounds must be gone in the air,
        // and none on the ground.
        EXPECT_EQ(guns.Minigun()->AmmoInCartridgeCount() < 1000, c.fires);
        EXPECT_EQ(guns.Launcher()->AmmoInCartridgeCount() < 1000, c.fires);
        // Takes the first helicopter out of play before the second case presses the same buttons.
        guns.DeInit();
        heli.GetSceneObject().SetActive(false);
    }
}

TEST_F(VehicleGunsTest, RocketsLeaveTheLaunchPointsInTurnAndTheTurnCarriesOverToTheNextRide) {
    DrivableHelicopter& heli = ArmedHeli({0.0f, 0.0f, 0.0f});
    Flying(heli, {0.0f, 80.0f, 0.0f});
    camera->GetTransform().SetPosition({0.0f, 84.0f, -8.0f});
    std::vector<std::string> from;
    auto listen = [&](HelicopterGunController& guns) {
        // Notes the name of the muzzle at the moment of the attack event, so the launcher must
        // already be set to the point it fires from when the event is raised.
        guns.Launcher()->PerformAttackEvent.Add([&](Game::Weapons::Weapon* w) {
            from.push_back(static_cast<RangedWeapon*>(w)->Muzzle->GetSceneObject().Name());
        });
    };
    HelicopterGunController& guns = Guns(heli);
    listen(guns);
    // The button is held until the fourth launch. Three points need four shots to show the wrap
    // back to the first. The time limit turns a launcher that never fires into a failed
    // expectation instead of an endless loop.
    VirtualInput::SetButtonDown("Fire2");
    while (from.size() < 4 && Time::GetTime() < 30.0f) Steps(1);
    VirtualInput::SetButtonUp("Fire2");
    EXPECT_EQ(from, (std::vector<std::string>{"Rocket0", "Rocket1", "Rocket2", "Rocket0"}));
    // The next ride goes on from the point after the last.
    guns.DeInit();
    pool->ReturnToPool(&guns);
    from.clear();
    HelicopterGunController& again = Guns(heli);
    // The carry-over is tested on a reused controller, so the pool has to hand out the same
    // object. A fresh one would have no earlier turn to go on from.
    EXPECT_EQ(&again, &guns);
    // Listens anew for the second ride. Only the first name is read afterwards, so further entries
    // do not affect the result.
    listen(again);
    Steps(20);
    VirtualInput::SetButtonDown("Fire2");
    while (from.empty() && Time::GetTime() < 40.0f) Steps(1);
    VirtualInput::SetButtonUp("Fire2");
    ASSERT_FALSE(from.empty());
    // The fourth rocket left from Rocket0, so the turn stands at Rocket1. A controller that
    // started over in Init would give Rocket0 here.
    EXPECT_EQ(from.front(), "Rocket1");
}

// The crosshair behind the helicopter: the shot goes to the mirror image ahead of it.
TEST_F(VehicleGunsTest, AShotAimedBehindTheHelicopterGoesIntoItsForwardHalf) {
    struct Case {
        const char* name;
        float cameraYaw;
    };
    int i = 0;
    // Both yaws must give the same shot. Yaw 30 points to (sin 30, cos 30) = (0.5, 0.866); yaw 150
    // points to (0.5, -0.866), and turning the sign of z gives 0.866 again.
    for (const Case c : {Case{"ahead", 30.0f}, Case{"behind", 150.0f}}) {
        SCOPED_TRACE(c.name);
        const Vector3 at{40.0f * i++, 80.0f, 0.0f};
        DrivableHelicopter& heli = ArmedHeli({at.x, 0.0f, 0.0f});
        // Held on its heading, so that the shot is read in the frame it was fired in.
        Flying(heli, at).TorqueForce = 0.0f;
        HelicopterGunController& guns = Guns(heli);
        // The camera sits on the minigun point itself, so the line from the muzzle to the aim
        // point runs along the camera's view and the expected angles hold without parallax.
        camera->GetTransform().SetPosition(at + Vector3{0.0f, 0.2f, 2.3f});
        camera->GetTransform().SetRotation(Quat::Euler(0.0f, c.cameraYaw, 0.0f));
        Steps(1);
        VirtualInput::SetButtonDown("Fire");
        Steps(1);
        VirtualInput::SetButtonUp("Fire");
        // Exactly one round gone ties the direction read below to this one shot.
        ASSERT_EQ(guns.Minigun()->AmmoInCartridgeCount(), 999);
        // The shot is turned from world space into the helicopter's own, where positive z is its
        // forward half whatever its heading.
        const Vector3 shot =
            heli.GetTransform().InverseTransformDirection(guns.Minigun()->LastHitDirectionVector);
        EXPECT_NEAR(shot.x, 0.5f, 0.02f);
        EXPECT_NEAR(shot.z, 0.866f, 0.02f);
        guns.DeInit();
        heli.GetSceneObject().SetActive(false);
    }
}

// What the minigun hits takes a bullet of the gun's damage from the one who flies.
TEST_F(VehicleGunsTest, AMinigunHitIsABulletOfTheGunsDamageFromThePilot) {
    struct Shot {
        DamageType type;
        HitEntity* owner;
        float damage;
    };
    // Records hits without passing them to the base class, so the target takes no damage through
    // this override and the test reads just what the gun delivered.
    struct Target : HitEntity {
        std::vector<Shot> shots;
        void OnHit(DamageType type, HitEntity* owner, float damage, const Vector3&, const Vector3&,
                   float) override {
            shots.push_back({type, owner, damage});
        }
    };
    // The box stands straight ahead, about 30 units off and well within the gun's reach of 300.
    // The line of fire at height 80.2 passes close to its middle.
    SceneObject* box =
        Box("Target", {0.0f, 80.0f, 30.0f}, {4.0f, 4.0f, 1.0f}, Testing::BodyLayers::Character);
    auto* target = box->AddComponent<Target>();
    target->Faction = Faction::Gang;
    target->Initialization(true);
    // The pilot is a separate body 100 units below the helicopter, out of the line of fire, and
    // serves only as the owner of the shot.
    SceneObject* seat =
        Box("Pilot", {0.0f, -20.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, Testing::BodyLayers::Character);
    pilot = seat->AddComponent<HitEntity>();
    pilot->Faction = Faction::Player;
    DrivableHelicopter& heli = ArmedHeli({0.0f, 0.0f, 0.0f});
    Flying(heli, {0.0f, 80.0f, 0.0f}).TorqueForce = 0.0f;
    HelicopterGunController& guns = Guns(heli);
    camera->GetTransform().SetPosition({0.0f, 80.2f, 2.3f});
    camera->GetTransform().SetRotation(Quat::Identity);
    Steps(1);
    VirtualInput::SetButtonDown("Fire");
    Steps(1);
    VirtualInput::SetButtonUp("Fire");
    // One step with the button down must give one hit. None would mean a miss, two would mean that
    // a single shot was counted twice.
    ASSERT_EQ(target->shots.size(), 1u);
    EXPECT_EQ(target->shots[0].type, DamageType::Bullet);
    EXPECT_EQ(target->shots[0].owner, pilot);
    // Compared exactly: the damage of 10 has to arrive unchanged, with no loss over the distance.
    EXPECT_EQ(target->shots[0].damage, guns.Minigun()->Damage);
}

// ---------------------------------------------------------------------------------------------
// The tank

class TankGunTest : public VehicleGunsTest {
protected:
    void SetUp() override {
        VehicleGunsTest::SetUp();
        // The cannon uses the plain RangedWeapon template that the parent's SetUp registers, so
        // that SetUp has to run first.
        Template::Register("TestTankGun", [](SceneObject& root) {
            root.AddComponent<TankGunController>()->LauncherPrefab = Template::Get(TestGun);
        });
        Template::Register("TestTankRide",
                           [](SceneObject& root) { root.AddComponent<VehicleController>(); });
    }

    // A tank facing +z with its tower, barrel and muzzle, its engine running; extra builds on
    // the tower and the gun before the gun is mounted.
    TankGunController& ArmedTank(
        const Vector3& at,
        const std::function<void(SceneObject&, TankGunController&)>& extra = {}) {
        SceneObject* o = SceneObject::Create("Tank");
        // Kept inactive while it is put together, so that the tank has its tower, barrel and
        // muzzle by the time it is activated.
        o->SetActive(false);
        o->GetTransform().SetPosition(at);
        auto* tank = o->AddComponent<Game::Vehicle::DrivableTank>();
        tank->VehicleControllerPrefab = Template::Get("TestTankRide");
        auto part = [](const char* name, Transform& parent, const Vector3& local) {
            SceneObject* p = SceneObject::Create(name);
            p->GetTransform().SetParent(&parent, false);
            p->GetTransform().SetLocalPosition(local);
            return p;
        };
        // The parts form a chain, so turning the tower carries the barrel and tilting the barrel
        // carries the muzzle. At rest the muzzle lies at (0, 2.2, 3.5) from the hull: heights 2 +
        // 0.2, forward 1 + 2.5.
        tank->Tower = part("Tower", o->GetTransform(), {0.0f, 2.0f, 0.0f});
        tank->MainGun = part("MainGun", tank->Tower->GetTransform(), {0.0f, 0.2f, 1.0f});
        tank->MainGunOut = part("MainGunOut", tank->MainGun->GetTransform(), {0.0f, 0.0f, 2.5f});
        o->SetActive(true);
        auto* ride = pool->GetFromPool<VehicleController>(*Template::Get("TestTankRide"));
        ride->GetTransform().SetParent(&o->GetTransform(), false);
        // The ride is attached by hand, in place of a driver getting in. It gives the tank the
        // engine that the cannon depends on.
        tank->controller = ride;
        ride->Init(*tank);
        auto* gun = pool->GetFromPool<TankGunController>(*Template::Get("TestTankGun"));
        gun->GetTransform().SetParent(&o->GetTransform(), false);
        // Runs before Init, so a body, a hinge or a changed setting is in place when the gun is
        // mounted. The test for an empty function is needed because calling one throws.
        if (extra) extra(*tank->Tower, *gun);
        gun->Init(*tank, pilot);
        return *gun;
    }
};

TEST_F(TankGunTest, TheTowerTurnsHarderTheFurtherTheTargetLiesToTheSide) {
    TankGunController& gun = ArmedTank({0.0f, 0.0f, 0.0f});
    const Vector3 tower{0.0f, 2.0f, 0.0f};
    struct Case {
        const char* name;
        Vector3 target;
        float torque;
    };
    // The expected torque is 100 times the sideways share of the distance, positive to the right.
    // For half right that is 30 / 42.43 = 0.7071, so about 70.7; straight ahead it is 0 / 50 = 0.
    for (const Case& c : {Case{"ahead", tower + Vector3{0, 0, 50}, 0.0f},
                          Case{"right", tower + Vector3{50, 0, 0}, 100.0f},
                          Case{"left", tower + Vector3{-50, 0, 0}, -100.0f},
                          Case{"half right", tower + Vector3{30, 0, 30}, 100.0f * 0.7071f},
                          // Nothing to turn to: no division by a zero distance.
                          Case{"at the tower", tower, 0.0f}}) {
        SCOPED_TRACE(c.name);
        const float torque = gun.TowerTorqueTowards(c.target);
        EXPECT_TRUE(std::isfinite(torque));
        EXPECT_NEAR(torque, c.torque, 0.01f);
    }
}

TEST_F(TankGunTest, TheBarrelStopsTenDegreesDownAndTwentyFiveUpAndIsLeftRaised) {
    struct Case {
        const char* name;
        float cameraPitch;  // down is positive
        float barrelPitch;
    };
    int i = 0;
    // The first two cases ask for more than the barrel can give and must end at a stop. In the
    // third, 0 is no expected angle but marks a barrel that should rest between level and the
    // lower stop.
    for (const Case c : {Case{"far below", 60.0f, 10.0f}, Case{"steeply up", -70.0f, -25.0f},
                         Case{"a little down", 4.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        const Vector3 at{60.0f * i++, 0.0f, 0.0f};
        TankGunController& gun = ArmedTank(at);
        camera->GetTransform().SetPosition(at + Vector3{0.0f, 6.0f, -2.0f});
        camera->GetTransform().SetRotation(Quat::Euler(c.cameraPitch, 0.0f, 0.0f));
        // Gives the barrel time to travel to its stop, since it need not jump there in one step.
        StepSeconds(3.0f);
        float pitch = gun.MainGun->GetTransform().LocalEulerAngles().x;
        // Angles are read as 0 to 360, so a barrel raised by 25 degrees shows as 335. Taking off
        // 360 gives -25, with up negative as in the cases.
        if (pitch > 180.0f) pitch -= 360.0f;
        // The camera is higher than the barrel and behind it, so both see the aim point under
        // different angles. Four degrees down for the camera is not four for the barrel, and only
        // the range is checked.
        if (c.barrelPitch != 0.0f)
            EXPECT_NEAR(pitch, c.barrelPitch, 0.5f);
        else
            EXPECT_TRUE(pitch > 0.0f && pitch < 10.0f) << pitch;
        gun.DeInit();
        // Read with no step in between, so DeInit itself must raise the barrel, even from the case
        // that left it 10 degrees down. The world angle serves here because the hull stands level.
        float raised = gun.MainGun->GetTransform().EulerAngles().x;
        if (raised > 180.0f) raised -= 360.0f;
        EXPECT_NEAR(raised, -25.0f, 0.5f);
    }
}

TEST_F(TankGunTest, TheCannonFiresOnlyWhileTheEngineRuns) {
    for (bool engine : {true, false}) {
        SCOPED_TRACE(engine ? "engine on" : "engine off");
        TankGunController& gun = ArmedTank({engine ? 0.0f : 60.0f, 0.0f, 0.0f});
        // Reaches the ride through the tank the gun is mounted under and stops its engine after
        // Init, so the check has to happen when firing and not just when mounting.
        if (!engine)
            gun.GetSceneObject()
                .GetComponentInParent<Game::Vehicle::DrivableTank>()
                ->controller->DisableEngine();
        camera->GetTransform().SetPosition({engine ? 0.0f : 60.0f, 6.0f, -2.0f});
        VirtualInput::SetButtonDown("Fire");
        Steps(1);
        VirtualInput::SetButtonUp("Fire");
        // With the engine off the count must still be the full 1000; with it on, the single step
        // must have used a round.
        EXPECT_EQ(gun.Cannon()->AmmoInCartridgeCount() < 1000, engine);
        gun.DeInit();
    }
}

// A shot pushes the tower back by its mass (the kick is an impulse, not an instant speed); the
// hinge gets the rotation limits or none.
TEST_F(TankGunTest, TheShotKicksTheTowerBackAndTheHingeTakesTheRotationLimits) {
    struct Case {
        const char* name;
        bool limits;
    };
    int i = 0;
    for (const Case c : {Case{"limited", true}, Case{"free", false}}) {
        SCOPED_TRACE(c.name);
        const Vector3 at{60.0f * i++, 0.0f, 0.0f};
        // ArmedTank calls this before it returns, so capturing the case by reference is sound.
        // Gravity is off so that the tower's own weight does not move it.
        TankGunController& gun = ArmedTank(at, [&](SceneObject& tower, TankGunController& g) {
            auto* body = tower.AddComponent<Rigidbody>();
            body->SetMass(1000.0f);
            body->SetUseGravity(false);
            tower.AddComponent<HingeJoint>();
            g.UseLimitsForRotation = c.limits;
        });
        const HingeJoint& hinge = *gun.Tower->GetComponent<HingeJoint>();
        EXPECT_EQ(hinge.UseLimits(), c.limits);
        // The angles matter only when limits are in use. 160 degrees to each side leave the tower
        // 320 degrees of travel and a blocked wedge of 40 behind.
        if (c.limits) {
            EXPECT_EQ(hinge.Limits().min, -160.0f);
            EXPECT_EQ(hinge.Limits().max, 160.0f);
        }
        gun.DeInit();
    }
    // Without a hinge holding it, the tower shows the kick: 500 N s on 1000 kg.
    TankGunController& gun = ArmedTank({200.0f, 0.0f, 0.0f}, [](SceneObject& tower, auto&) {
        auto* body = tower.AddComponent<Rigidbody>();
        body->SetMass(1000.0f);
        body->SetUseGravity(false);
    });
    camera->GetTransform().SetPosition({200.0f, 6.0f, -2.0f});
    VirtualInput::SetButtonDown("Fire");
    Steps(1);
    VirtualInput::SetButtonUp("Fire");
    Steps(1);
    // Makes sure that a shot was fired, since a tower at rest would otherwise look like a missing
    // kick.
    ASSERT_LT(gun.Cannon()->AmmoInCartridgeCount(), 1000);
    const Vector3 v = gun.Tower->GetComponent<Rigidbody>()->Velocity();
    // 500 / 1000 = 0.5, backwards along z because the barrel faces +z. Were the mass ignored, the
    // speed would be 500.
    EXPECT_NEAR(v.z, -0.5f, 0.05f);
}

// ---------------------------------------------------------------------------------------------
// The mech

TEST_F(VehicleGunsTest, WithLimitedDirectionsTheMechsLasersKeepToTheirArcBehindIt) {
    SceneObject* o = SceneObject::Create("Mech");
    auto* mech = o->AddComponent<Game::Mech::DrivableMech>();
    auto* guns = o->AddComponent<Game::Mech::MechGunController>();
    // No pilot is needed, as this test asks only about directions and fires nothing.
    guns->Init(*mech, nullptr);
    auto along = [](float yaw) { return Quat::Euler(0.0f, yaw, 0.0f) * Vec3::Forward; };
    struct Case {
        const char* name;
        Vector3 direction;
        bool limited, permitted;
    };
    // Passing at 20 degrees and failing at 30 puts the edge of the arc between them. The yaws 160
    // and 210 lie on opposite sides of straight back, so both sides are touched.
    for (const Case& c :
         {Case{"forward, unlimited", along(0.0f), false, true},
          Case{"forward", along(0.0f), true, false}, Case{"backward", along(180.0f), true, true},
          Case{"20 degrees off backward", along(160.0f), true, true},
          Case{"30 degrees off backward", along(210.0f), true, false},
          Case{"to the side", along(90.0f), true, false}}) {
        SCOPED_TRACE(c.name);
        guns->LimitedShotDirections = c.limited;
        // The direction is given at three times unit length, so the answer must depend on the
        // angle and not on the length.
        EXPECT_EQ(guns->DirectionPermittedForShooting(c.direction * 3.0f), c.permitted);
    }
}

// A homing missile of the mech goes for the entity under the crosshair, and with none there for
// the aimed point.
TEST_F(VehicleGunsTest, TheMechsHomingMissileGoesForTheEntityUnderTheCrosshairElseThePoint) {
    Template::Register("TestHomingMissile", [](SceneObject& root) {
        root.AddComponent<SphereCollider>()->SetRadius(0.1f);
        auto* body = root.AddComponent<Rigidbody>();
        body->SetMass(1.0f);
        body->SetUseGravity(false);
        root.AddComponent<Game::Weapons::HomingProjectile>();
    });
    // Adds the missile to the launcher that BuildGun makes, which sets no projectile itself.
    Template::Register("TestMissiles", [](SceneObject& root) {
        BuildGun<RangeWeaponProjectile>(root, 0.2f);
        root.GetComponent<RangeWeaponProjectile>()->Projectile = Template::Get("TestHomingMissile");
    });
    Template::Register("TestMechGuns", [](SceneObject& root) {
        root.AddComponent<Game::Mech::MechGunController>()->LauncherPrefab =
            Template::Get("TestMissiles");
    });
    SceneObject* o = SceneObject::Create("Mech");
    auto* mech = o->AddComponent<Game::Mech::DrivableMech>();
    SceneObject* rack = SceneObject::Create("Launchers");
    rack->GetTransform().SetParent(&o->GetTransform(), false);
    rack->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    SceneObject* point = SceneObject::Create("LauncherPoint1");
    point->GetTransform().SetParent(&rack->GetTransform(), false);
    point->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    // The rack's height of 3 and the point's 1 forward put the launch point at (0, 3, 1) from the
    // mech.
    mech->LauncherPoint1 = &point->GetTransform();
    auto* guns = pool->GetFromPool<Game::Mech::MechGunController>(*Template::Get("TestMechGuns"));
    guns->GetTransform().SetParent(&o->GetTransform(), false);
    guns->Init(*mech, pilot);
    ASSERT_NE(guns->Launcher(), nullptr);
    EXPECT_EQ(guns->Launcher()->Muzzle.Get(), &point->GetTransform());
    // Level with the launch point and looking along +z, where no target stands yet, so the first
    // missile has just a point to aim for.
    camera->GetTransform().SetPosition({0.0f, 3.0f, -2.0f});
    camera->GetTransform().SetRotation(Quat::Identity);
    auto fire = [&]() -> Game::Weapons::HomingProjectile* {
        VirtualInput::SetButtonDown("Fire2");
        Steps(1);
        VirtualInput::SetButtonUp("Fire2");
        // Room for two although one is expected: a second missile in flight then makes the count 2
        // and the result null, instead of passing unnoticed.
        Game::Weapons::HomingProjectile* flying[2] = {};
        const int n = pool->GetItemInUse<Game::Weapons::HomingProjectile>(flying);
        return n == 1 ? flying[0] : nullptr;
    };
    Game::Weapons::HomingProjectile* missile = fire();
    ASSERT_NE(missile, nullptr) << "no missile";
    EXPECT_TRUE(missile->HavePosition()) << "not sent to the aimed point";
    // Handed back before the next launch, because fire counts the missiles in use and would return
    // null with this one still out.
    pool->ReturnToPool(missile);
    // Every launch reloads the launcher.
    StepSeconds(guns->Launcher()->RechargeDelay + 0.2f);
    // Placed on the camera's line of sight at height 3, so the crosshair now rests on an entity.
    HitEntity& target = Target("Target", Faction::Gang, {0.0f, 3.0f, 30.0f}, {4.0f, 4.0f, 1.0f});
    Steps(2);
    missile = fire();
    ASSERT_NE(missile, nullptr) << "no second missile";
    // Sent after the entity, it follows it when it moves aside.
    target.GetTransform().SetPosition({12.0f, 3.0f, 30.0f});
    StepSeconds(2.0f);
    // A missile sent to the old aim point would stay near x = 0. Passing 3 of the 12 units shows
    // that it turns after the target, without asking that it has arrived.
    EXPECT_GT(missile->GetTransform().Position().x, 3.0f) << "it did not go after the target";
    guns->DeInit();
}

TEST(RayHitComparerTest, OrdersHitsByDistanceAndRefusesAnythingElse) {
    const Game::Mech::RayHitComparer comparer;
    RaycastHit near, far;
    near.distance = 1.0f;
    far.distance = 4.0f;
    // The hits travel as std::any, and the comparer unpacks them to read their distances: 1 before
    // 4 gives -1, the reverse 1, and equal distances 0.
    EXPECT_EQ(comparer.Compare(std::any(near), std::any(far)), -1);
    EXPECT_EQ(comparer.Compare(std::any(far), std::any(near)), 1);
    EXPECT_EQ(comparer.Compare(std::any(far), std::any(far)), 0);
    // The number 4 equals the far hit's distance but has the wrong type. The cast must throw
    // rather than let a bare float pass for a hit.
    EXPECT_THROW(comparer.Compare(std::any(near), std::any(4.0f)), std::bad_any_cast);
}

}  // namespace
