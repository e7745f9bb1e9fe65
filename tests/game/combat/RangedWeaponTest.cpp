// Guns: the reload and the ammunition text; a shotgun's volley; the scatter rules; the attack
// state's friendly-fire test; the minigun's spin-up; the energy gun on the hero's stamina.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/world/SectorManager.h"
#include "tests/game/combat/WeaponFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::RangedAttackState;
using Game::Weapons::EnergyAmmoRangedWeapon;
using Game::Weapons::MinigunRangedWeapon;
using Game::Weapons::RangedWeaponType;
using Game::Weapons::WeaponTypes;

// Puts guns into the hands of NPCs and the hero and checks the rules that decide whether a shot is
// fired, where it goes and what it costs. Guns come from MakeGun, with or without a holder, and
// are given their numbers before Init, which loads the cartridge from them. Tests that need a
// second shot, or need to hold one back, set lastAttackTime directly instead of waiting out the
// cooldown. The attack state is asked separately from Attack, as a holder asks it before firing.
class RangedWeaponTest : public Testing::WeaponTest {
protected:
    // A gang member standing at the place, facing +z, as an NPC holds a gun.
    HitEntity& Thug(const Vector3& at) {
        return Target("Thug", Faction::Gang, at, {0.4f, 0.4f, 0.4f});
    }
};

TEST_F(RangedWeaponTest, AReloadTakesWhatTheReserveCanGiveAfterTheReloadTime) {
    struct Case {
        const char* name;
        bool finite;
        int cartridge, reserve;
        int expectedCartridge, expectedReserve;
        const char* text;
    };
    // Seven rounds are missing from a cartridge of ten. A reserve of 4 gives all it has, 3 + 4 =
    // 7, and a reserve of 45 gives the seven and keeps 38. The infinite gun fills up to ten and
    // leaves its reserve of 4 as it was.
    const Case cases[] = {
        {"finite, short reserve", true, 3, 4, 7, 0, "7 / 0"},
        {"finite, deep reserve", true, 3, 45, 10, 38, "10 / 38"},
        {"infinite", false, 3, 4, 10, 4, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangedWeapon& gun = MakeGun(c.name);
        gun.AmmoCartridgeCapacity = 10;
        gun.IsFiniteAmmo = c.finite;
        gun.ammoInCartridgeCount = c.cartridge;
        gun.AmmoOutOfCartridgeCount = c.reserve;
        gun.RechargeDelay = 1.0f;
        gun.RechargeCall();
        EXPECT_TRUE(gun.IsRecharging);
        // The checks at 0.9 s and 1.1 s stand on either side of the one-second reload, so rounds
        // handed over early or late would both show.
        StepSeconds(0.9f);
        EXPECT_EQ(gun.ammoInCartridgeCount, c.cartridge) << "still reloading";
        StepSeconds(0.2f);
        EXPECT_FALSE(gun.IsRecharging);
        EXPECT_EQ(gun.ammoInCartridgeCount, c.expectedCartridge);
        EXPECT_EQ(gun.AmmoOutOfCartridgeCount, c.expectedReserve);
        EXPECT_EQ(gun.AmmoCountText(), c.text);
    }
}

TEST_F(RangedWeaponTest, TheTextShowsTheCartridgeAndTheReserveOrTheCartridgeAlone) {
    RangedWeapon& gun = MakeGun("Gun");
    gun.ammoInCartridgeCount = 7;
    gun.AmmoOutOfCartridgeCount = 45;
    EXPECT_EQ(gun.AmmoCountText(), "7 / 45");
    // The total counts the cartridge and the reserve together: 7 + 45 = 52.
    EXPECT_EQ(gun.AmmoCount(), 52);
    gun.IsFiniteAmmo = false;
    EXPECT_EQ(gun.AmmoCountText(), "7") << "a gun that never runs out";
}

TEST_F(RangedWeaponTest, AShotgunSpendsOneShotAndReportsAHitPerPellet) {
    HitEntity& thug = Thug({0, 1, 0});
    HitEntity& wall = Target("Wall", Faction::Civilian, {0, 1, 10}, {6, 6, 1});
    wall.Faction = Faction::Police;
    // The shotgun hangs on the thug half a metre in front of him, and the wall ahead is wide
    // enough to catch the whole volley.
    RangedWeapon& gun = MakeGun("Shotgun", &thug.GetSceneObject());
    gun.GetTransform().SetLocalPosition({0, 0, 0.5f});
    gun.RangedWeaponType = RangedWeaponType::Shotgun;
    gun.AmmoCartridgeCapacity = 8;
    gun.AmmoOutOfCartridgeCount = 8;
    Steps(1);
    gun.Init();
    ASSERT_EQ(gun.ammoInCartridgeCount, 8);
    Testing::WeaponHits recorder;
    recorder.Listen(gun);
    int attacks = 0;
    // The counter is captured by reference, so it must live as long as the gun may still raise the
    // event.
    gun.PerformAttackEvent.Add([&attacks](Game::Weapons::Weapon*) { ++attacks; });

    gun.Attack(&thug, Vec3::Forward);
    EXPECT_EQ(gun.ammoInCartridgeCount, 7) << "one unit for the volley";
    EXPECT_EQ(attacks, 1) << "one attack per pull";
    // ShotgunBulletsCount has not been set here, so the eight hits come from the count the gun
    // already has, not from the eight rounds in its cartridge. The next part sets it to zero to
    // tell the two apart.
    ASSERT_EQ(recorder.hits.size(), 8u) << "a hit per pellet";
    for (const auto& hit : recorder.hits) {
        EXPECT_EQ(hit.victim.Get(), &wall);
        // No scatter at angle 0: every pellet lands on the same point.
        EXPECT_LT(Vec3::Distance(hit.position, recorder.hits[0].position), 1e-4f);
    }

    gun.ShotgunBulletsCount = 0;
    // Moving the last attack far into the past ends the cooldown, so the second pull really fires.
    gun.lastAttackTime = -100.0f;
    recorder.hits.clear();
    gun.Attack(&thug, Vec3::Forward);
    EXPECT_EQ(gun.ammoInCartridgeCount, 6) << "no pellets, the unit spent all the same";
    EXPECT_TRUE(recorder.hits.empty());
}

TEST_F(RangedWeaponTest, ScatterGrowsWithTheAngleAndAnNPCsShotsAtTheHeroWithHisSpeedAndDistance) {
    RangedWeapon& still = MakeGun("Still");
    Steps(1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(still.GetScatterVector(), Vector3(0.0f));

    RangedWeapon& wide = MakeGun("Wide");
    wide.ScatterAngle = 10.0f;
    Steps(1);
    float largest = 0.0f, sum = 0.0f;
    // Single shots are random, so the test looks at bounds and an average over many draws.
    for (int i = 0; i < 400; ++i) {
        const Vector3 v = wide.GetScatterVector();
        EXPECT_NEAR(v.z, 0.0f, 1e-5f) << "across the muzzle's axis only";
        largest = std::max(largest, Vec3::Magnitude(v));
        sum += Vec3::Magnitude(v);
    }
    const float cone = std::tan(10.0f * Mathf::Deg2Rad);
    EXPECT_LE(largest, cone + 1e-5f);
    // If the distance from the centre is the cone's radius times the square of an even random
    // number from 0 to 1, its mean is a third of the radius. For 10 degrees that is 0.176 / 3, or
    // about 0.059. The tolerance is roughly four standard errors for 400 draws, so chance alone
    // should rarely fail it.
    EXPECT_NEAR(sum / 400.0f, cone / 3.0f, cone * 0.06f) << "r squared: the mean is a third";

    // An NPC 50 m from the hero, who runs at 4 m/s: (4 + 1) x (50 / 100) / 15, every shot.
    SceneObject::Create("Sectors")->AddComponent<SectorManager>();
    Player& hero = Hero({0, 0, 50});
    Steps(1);
    hero.rigidbody->SetVelocity({4, 0, 0});
    HitEntity& thug = Thug({0, 1, 0});
    struct Case {
        const char* name;
        WeaponTypes type;
        float angle;
    };
    // Three guns share one aim. The pistol follows the rule for NPCs, the shotgun keeps its own
    // cone, and an angle of zero means no scatter even against a running hero.
    for (const Case& c :
         {Case{"pistol", WeaponTypes::Pistol, 1.0f}, Case{"shotgun", WeaponTypes::Shotgun, 1.0f},
          Case{"pistol without scatter", WeaponTypes::Pistol, 0.0f}}) {
        SCOPED_TRACE(c.name);
        RangedWeapon& gun = MakeGun(c.name, &thug.GetSceneObject());
        gun.Type = c.type;
        gun.ScatterAngle = c.angle;
        gun.AttackDelay = 100.0f;
        // The last attack is now and the delay is 100 s, so Attack cannot fire and kill or push
        // anyone while it records the target.
        gun.lastAttackTime = Time::GetTime();
        Steps(1);
        gun.Init();
        gun.Attack(&thug, &hero);  // on cooldown: only the aim is taken
        const float v = Vec3::Magnitude(hero.rigidbody->Velocity());
        // Worked out afresh for each gun from the current speed and positions, because the world
        // has moved on a step in between. With the starting numbers it gives 5 x 0.5 / 15, about
        // 0.167.
        const float npcRule =
            (v + 1.0f) *
            (Vec3::Distance(thug.GetTransform().Position(), hero.GetTransform().Position()) /
             SectorManager::Instance().SectorSize) /
            15.0f;
        for (int i = 0; i < 20; ++i) {
            const float m = Vec3::Magnitude(gun.GetScatterVector());
            if (c.angle == 0.0f)
                EXPECT_EQ(m, 0.0f);
            else if (c.type == WeaponTypes::Shotgun)
                EXPECT_LE(m, std::tan(c.angle * Mathf::Deg2Rad) + 1e-5f);
            else
                EXPECT_NEAR(m, npcRule, 1e-4f);
        }
    }
}

// The state is settled in a fixed order: a friend in the way first, then the cooldown, then Shoot.
// Each step below removes one obstacle and expects the next answer.
TEST_F(RangedWeaponTest, AFriendInTheLineOfFireStopsTheShotBeforeTheCooldownIsAsked) {
    HitEntity& cop = Target("Cop", Faction::Police, {0, 1, 0}, {0.4f, 0.4f, 0.4f});
    HitEntity& passer = Target("Passer", Faction::Civilian, {0, 1, 6});
    RangedWeapon& gun = MakeGun("Gun", &cop.GetSceneObject());
    gun.GetTransform().SetLocalPosition({0, 0, 0.5f});
    gun.AmmoCartridgeCapacity = 5;
    gun.AmmoOutOfCartridgeCount = 5;
    Steps(1);
    gun.Init();
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::ShootInFriendly);
    gun.lastAttackTime = Time::GetTime();
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::ShootInFriendly) << "even cooling";
    // To a policeman a civilian is a friend and a gang member is not, so changing the faction
    // clears the line without moving anybody.
    passer.Faction = Faction::Gang;
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Idle) << "cooling";
    gun.lastAttackTime = -100.0f;
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Shoot);

    // The hero looks through the crosshair: a civilian there is a friend of his.
    Player& hero = Hero({6, 0, -2});
    // Camera and civilian share x 3, while the hero with his pistol stands at x 6. The friend is
    // therefore found along the camera's view and not straight ahead of the muzzle.
    CameraAt({3, 1, -5});
    HitEntity& civilian = Target("Civilian", Faction::Civilian, {3, 1, 8});
    RangedWeapon& pistol = MakeGun("Pistol", &hero.GetSceneObject());
    pistol.AmmoCartridgeCapacity = 5;
    pistol.AmmoOutOfCartridgeCount = 5;
    Steps(1);
    pistol.Init();
    EXPECT_EQ(pistol.GetRangedAttackState(), RangedAttackState::ShootInFriendly);
    civilian.GetTransform().SetPosition({30, 1, 8});
    // The step lets the physics take up the new position before the line is tested again.
    Steps(1);
    EXPECT_EQ(pistol.GetRangedAttackState(), RangedAttackState::Shoot);
}

TEST_F(RangedWeaponTest, AMinigunFiresOnlyAfterItsHolderAskedLongEnoughForItToSpinUp) {
    HitEntity& thug = Thug({0, 1, 0});
    auto& minigun = MakeGun<MinigunRangedWeapon>("Minigun", &thug.GetSceneObject());
    // The barrel has to reach 1.0 and gains 2.0 a second while it is asked, so the first shot is
    // due after 1.0 / 2.0 = 0.5 s.
    minigun.RotateToShooting = 1.0f;
    minigun.CrankingCounter = 2.0f;
    minigun.AttackDelay = 0.02f;
    minigun.AmmoCartridgeCapacity = 100;
    minigun.AmmoOutOfCartridgeCount = 100;
    Steps(1);
    minigun.Init();
    float firstShot = -1.0f;
    const float start = Time::GetTime();
    // The loop ends at the first Shoot or after 60 frames. If the gun never gets there, firstShot
    // stays at -1 and the check after the loop fails.
    for (int frame = 0; frame < 60 && firstShot < 0.0f; ++frame) {
        // Asking is not a plain read: it is what keeps the barrel spinning up, so it has to happen
        // on each frame.
        if (minigun.GetRangedAttackState() == RangedAttackState::Shoot)
            firstShot = Time::GetTime() - start;
        Steps(1);
    }
    EXPECT_NEAR(firstShot, 0.5f, 0.05f) << "RotateToShooting / CrankingCounter of asking";
    // Left alone, it runs down after its delay and a second, and is at rest when put away.
    StepSeconds(3.0f);
    EXPECT_LT(minigun.CurrentRotateSpeed(), 1.0f);
    // Running down may leave a little speed, and DeInit sets it to exactly zero, so the gun does
    // not start half spun when taken out again.
    minigun.DeInit();
    EXPECT_EQ(minigun.CurrentRotateSpeed(), 0.0f);
}

TEST_F(RangedWeaponTest, AnEnergyGunShootsOnTheHerosStamina) {
    Player& hero = Hero();
    auto& blaster = MakeGun<EnergyAmmoRangedWeapon>("Blaster", &hero.GetSceneObject());
    blaster.EnergyPerShot = 1.0f;
    Steps(1);
    blaster.Init();
    // With one unit of stamina per shot, the rounds are the whole units: 37.8 gives 37, and the
    // remaining 0.8 buys nothing.
    hero.stats.stamina.Current = 37.8f;
    EXPECT_EQ(blaster.AmmoInCartridgeCount(), 37);
    EXPECT_EQ(blaster.AmmoCountText(), "37");
    // Spending a round takes its price straight from the hero's stamina, 37.8 - 1 = 36.8, and
    // keeps the fraction.
    blaster.ChangeAmmo(-1);
    EXPECT_NEAR(hero.stats.stamina.Current, 36.8f, 1e-4f);
    blaster.DeInit();
    EXPECT_NEAR(hero.stats.stamina.Current, 36.8f, 1e-4f) << "putting it away changes nothing";
}

}  // namespace
