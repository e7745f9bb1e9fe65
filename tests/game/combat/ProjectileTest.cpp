// Projectiles in flight: a rocket's direct hit and blast, the hero's upgrades on ballistic blasts
// only, homing legs to a point and to a moving target, arming, and a homing rocket that never
// meets anything.
#include <gtest/gtest.h>

#include "game/character/player/Player.h"
#include "tests/game/combat/ExplosivesFixture.h"

namespace {

using namespace Engine;
using Testing::HitRecorder;

// Flies pooled rockets through a simulated world and checks where they go, when they can hit, and
// what their hits and blasts do. A test takes a rocket from its template, gives it a velocity or a
// target, calls Init and then steps time. Targets record the hits they receive in order, which
// lets a test tell a direct hit from the blast that follows. Out tells whether a rocket is still
// in flight or has gone back to the pool.
class ProjectileTest : public Testing::ExplosivesTest {
protected:
    void SetUp() override {
        ExplosivesTest::SetUp();
        // Without gravity a rocket keeps the line and speed it was given, so distances follow from
        // speed times time.
        Physics::SetGravity(Vec3::Zero);
    }
    // The rocket comes back with its velocity set but before Init, so the caller must still give
    // it an owner and damage.
    BallisticProjectile& Rocket(const Vector3& at, const Vector3& velocity) {
        auto& rocket = Take<BallisticProjectile>(Testing::TestRocketTemplate, at);
        rocket.GetComponent<Rigidbody>()->SetVelocity(velocity);
        return rocket;
    }
    // The hero with explosion upgrades worth half as much again.
    HitEntity& UpgradedHero() {
        auto& player = Hero({0, 0, -20});
        for (StatsList stat : {StatsList::ExplosionDamageMult, StatsList::ExplosionForceMult}) {
            Game::Character::Stats::StatsMas entry;
            entry.stat = stat;
            // Each value in the row is the same, so the factor is 1.5 whichever entry is read.
            for (float& v : entry.values) v = 1.5f;
            player.stats.upgradeValues.m_Details.push_back(entry);
        }
        return player;
    }
    using StatsList = ::StatsList;
};

TEST_F(ProjectileTest, ARocketHitsWhatItTouchesThenExplodesAndGoesBackToThePool) {
    HitRecorder& wall = Target("Wall", {0, 0, 5.0f}, {4, 4, 0.5f});
    // Standing 2.5 to the side, the bystander is missed by the rocket itself but reached by its
    // blast, which is why his damage lies between zero and the full 80.
    HitRecorder& bystander = Target("Bystander", {2.5f, 0, 4.0f});
    HitRecorder& shooter = Target("Shooter", {0, 0, -20});
    BallisticProjectile& rocket = Rocket({0, 0, 0}, {0, 0, 20});
    // The blast keeps its configured damage, while the direct hit gets 45, the Bullet type and a
    // defence reduction of 0.25. Values unlike those of the blast make the two hits easy to tell
    // apart.
    rocket.Init(&shooter, Game::Weapons::Projectile::KeepConfigured, 45.0f, DamageType::Bullet,
                0.25f);
    // At 20 m/s the wall, less than 5 m off, is reached in about a quarter of a second, so half a
    // second covers the flight and the blast.
    StepSeconds(0.5f);
    ASSERT_FALSE(Out(rocket));
    ASSERT_GE(wall.hits.size(), 2u);
    const HitRecorder::Hit& direct = wall.hits.front();
    EXPECT_EQ(direct.type, DamageType::Bullet);
    EXPECT_FLOAT_EQ(direct.damage, 45.0f);
    EXPECT_FLOAT_EQ(direct.defenceReduction, 0.25f);
    EXPECT_EQ(direct.owner, &shooter);
    EXPECT_EQ(wall.hits[1].type, DamageType::Explosion);
    ASSERT_EQ(bystander.hits.size(), 1u);
    EXPECT_GT(bystander.hits[0].damage, 0.0f);
    EXPECT_LT(bystander.hits[0].damage, 80.0f);
    EXPECT_EQ(bystander.hits[0].owner, &shooter);
}

TEST_F(ProjectileTest, TheHerosUpgradesRaiseBallisticBlastsOnly) {
    HitEntity& hero = UpgradedHero();
    HitRecorder& other = Target("Other", {0, 0, -30});
    BallisticProjectile& own = Rocket({0, 0, 0}, Vec3::Zero);
    own.Init(&hero, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    EXPECT_FLOAT_EQ(own.FinalExplosionDamage(), 80.0f * 1.5f);
    EXPECT_FLOAT_EQ(own.FinalExplosionForce(), 500.0f * 1.5f);
    own.DeInit();
    BallisticProjectile& theirs = Rocket({0, 0, 0}, Vec3::Zero);
    // The upgraded hero is still in the scene, so the plain 80 here shows that the factor follows
    // the rocket's owner.
    theirs.Init(&other, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    EXPECT_FLOAT_EQ(theirs.FinalExplosionDamage(), 80.0f);
    theirs.DeInit();

    HitRecorder& victim = Target("Victim", {0, 0, 0.5f});
    auto& homing = Take<HomingProjectile>(Testing::TestHomingTemplate, {0, 0, 0});
    homing.Init(Vector3{0, 0, 0.5f}, &hero, -1.0f, 0.0f, DamageType::Explosion, 0.0f);
    // Calling onHit directly sets off the blast without a flight. The victim is half a unit away,
    // close enough to take the full damage, so an upgrade would show as 120.
    homing.onHit();
    ASSERT_FALSE(victim.hits.empty());
    EXPECT_NEAR(victim.hits.back().damage, 80.0f, 1e-3f) << "no upgrade on a homing blast";
}

TEST_F(ProjectileTest, AHomingRocketFliesItsFirstLegUnarmedThenTheLegToThePointAndStops) {
    auto& homing = Take<HomingProjectile>(Testing::TestHomingTemplate, {0, 0, 0});
    const Vector3 end{0, 1.0f, 11.0f};
    homing.Init(end, nullptr, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    EXPECT_TRUE(homing.HomingToFirstPos());
    EXPECT_FALSE(homing.IsArmed());
    // The first waypoint is (0, 1, 1) in its own axes: 1.41 m at 10 m/s.
    StepSeconds(0.08f);
    EXPECT_TRUE(homing.HomingToFirstPos());
    EXPECT_FALSE(homing.IsArmed()) << "it cannot collide before its first leg ends";
    StepSeconds(0.1f);
    EXPECT_TRUE(homing.HomingToTarget());
    EXPECT_TRUE(homing.IsArmed());
    // The second leg runs 10 m from (0, 1, 1) to the end and takes 1 s. With about 0.14 s for the
    // first leg the rocket arrives near 1.14 s, and the checks come at 1.38 s.
    StepSeconds(1.2f);
    EXPECT_NEAR(Vec3::Distance(homing.GetTransform().Position(), end), 0.0f, 0.011f);
    EXPECT_FALSE(homing.HavePosition()) << "it stops at the point";
    // Reaching the point is no hit, so the rocket stays out of the pool and waits there.
    EXPECT_TRUE(Out(homing));
}

TEST_F(ProjectileTest, AHomingRocketThatMeetsNothingExplodesAfterItsLifetime) {
    // Two metres beyond the point where the rocket stops, this target is not touched in flight but
    // lies within reach of the blast.
    HitRecorder& near = Target("Near", {0, 1.0f, 13.0f});
    auto& homing = Take<HomingProjectile>(Testing::TestHomingTemplate, {0, 0, 0});
    homing.Init(Vector3{0, 1.0f, 11.0f}, nullptr, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    StepSeconds(HomingProjectile::LifeTime - 0.5f);
    EXPECT_TRUE(Out(homing)) << "waiting in the air, armed";
    EXPECT_TRUE(near.hits.empty());
    StepSeconds(0.6f);
    EXPECT_FALSE(Out(homing)) << "gone back to the pool";
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_EQ(near.hits[0].type, DamageType::Explosion);
}

TEST_F(ProjectileTest, AHomingRocketChasingAMovingTargetStaysOnTheLineToItsAimPoint) {
    HitRecorder& runner = Target("Runner", {0, 0, 30.0f});
    // The rocket aims one metre above the runner's origin, so the line checked below must end
    // there too.
    runner.NpcShootVectorOffset = {0, 1.0f, 0};
    auto& homing = Take<HomingProjectile>(Testing::TestHomingTemplate, {0, 0, 0});
    homing.Init(&runner, nullptr, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    StepSeconds(0.3f);
    ASSERT_TRUE(homing.HomingToTarget());
    for (int i = 0; i < 20; ++i) {
        runner.GetTransform().Translate({0.1f, 0, 0}, true);
        Steps(1);
        const Vector3 start = homing.StartPosition();
        const Vector3 aim = runner.GetTransform().Position() + Vector3{0, 1.0f, 0};
        const Vector3 at = homing.GetTransform().Position();
        EXPECT_NEAR(Vec3::Distance(start, at), homing.HomingStep(), 1e-3f);
        // The two parts add up to the whole distance only when the rocket lies on the straight
        // line between start and aim. A rocket 10 m along a 30 m line gives 10 + 20 = 30, and one
        // off to the side gives more.
        EXPECT_NEAR(Vec3::Distance(start, at) + Vec3::Distance(at, aim), Vec3::Distance(start, aim),
                    1e-3f)
            << "on the line at step " << i;
    }
}

TEST_F(ProjectileTest,
       AHomingRocketLaunchedPlainlyKeepsItsConfiguredDamageAndArmsClearOfTheLauncher) {
    HitRecorder& wall = Target("Wall", {0, 0, 6.0f}, {4, 4, 0.5f});
    auto& homing = Take<HomingProjectile>(Testing::TestHomingTemplate, {0, 0, 0});
    homing.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10.0f});
    // This form of Init takes no target, so the velocity set above carries the rocket. Bullet and
    // 0.5 are passed on purpose to show that neither reaches the wall.
    homing.Init(nullptr, -1.0f, -1.0f, DamageType::Bullet, 0.5f);
    StepSeconds(0.1f);
    EXPECT_FALSE(homing.IsArmed()) << "1 m out";
    StepSeconds(0.06f);
    EXPECT_TRUE(homing.IsArmed()) << "1.6 m out";
    StepSeconds(1.0f);
    ASSERT_FALSE(wall.hits.empty());
    EXPECT_FLOAT_EQ(wall.hits[0].damage, 30.0f) << "-1 keeps the configured damage";
    EXPECT_EQ(wall.hits[0].type, DamageType::Explosion) << "a homing hit is always an explosion";
    EXPECT_FLOAT_EQ(wall.hits[0].defenceReduction, 0.0f);
}

}  // namespace
