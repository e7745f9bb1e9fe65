// The player's current body: the scene's hero set up as the default, the switch to a body of
// another template and back, their ragdolls, who stands for the player, and the line of sight.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/render/Light.h"
#include "game/combat/WeaponManager.h"
#include "tests/game/character/PlayerFixture.h"

namespace {

using namespace Engine;

constexpr const char* OtherBody = "TestOtherHero";

class PlayerManagerTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Template::Register(OtherBody, [](SceneObject& root) { BuildHeroBody(root); });
        Ground(100.0f);
        Hero({1.0f, 0.0f, 2.0f});
        Steps(1);
    }
    SceneObject& DefaultBody() const { return hero->GetSceneObject(); }
    // Apart on the ground, whatever the body settled by.
    static float Flat(const Vector3& a, const Vector3& b) {
        return Vec3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
    }
    // The ragdoll the manager keeps for the current body.
    SceneObject* Ragdoll() const { return players->PlayerRagdoll(); }
};

TEST_F(PlayerManagerTest, TheScenesHeroIsTheDefaultBodySetUpWithItsOwnRagdoll) {
    EXPECT_EQ(players->Player.Get(), hero);
    EXPECT_EQ(players->DefaulPlayer.Get(), hero);
    EXPECT_TRUE(players->PlayerIsDefault());
    EXPECT_TRUE(players->IsOriginalPlayer());
    EXPECT_EQ(players->AnimationController.Get(), &Stick());
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f) << "initialised from its stats";
    ASSERT_NE(Ragdoll(), nullptr);
    EXPECT_FALSE(Ragdoll()->ActiveSelf());
    EXPECT_EQ(Ragdoll()->SourceTemplate(),
              Template::Get(Testing::TestRagdollTemplate)->SourceTemplate());
    EXPECT_EQ(players->PlayerAsTarget(), hero);
}

TEST_F(PlayerManagerTest, ASwitchPutsTheNewBodyInPlaceAndASecondOneDropsTheFirst) {
    hero->GetTransform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    hero->Health.Change(-60.0f);
    SceneObject* defaultRagdoll = Ragdoll();

    players->SwitchPlayer(*Template::Get(OtherBody));
    Player* first = players->Player.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, hero);
    EXPECT_FALSE(DefaultBody().ActiveSelf()) << "the hero waits out of sight";
    EXPECT_FALSE(players->IsOriginalPlayer());
    EXPECT_LT(Vec3::Distance(first->GetTransform().Position(), {1.0f, 0.0f, 2.0f}), 1e-4f);
    EXPECT_LT(Quat::Angle(first->GetTransform().Rotation(), Quat::Euler(0.0f, 90.0f, 0.0f)), 0.1f);
    EXPECT_FLOAT_EQ(first->Health.Current, 100.0f) << "a body entered starts full";
    EXPECT_EQ(Registry().Player(), hero) << "the registry keeps the first player it was told of";
    SceneObject* firstRagdoll = Ragdoll();
    ASSERT_NE(firstRagdoll, nullptr);
    EXPECT_NE(firstRagdoll, defaultRagdoll);
    EXPECT_FALSE(firstRagdoll->ActiveSelf());

    first->GetTransform().SetPosition({6.0f, 0.0f, -3.0f});
    Ref<Player> firstBody = first;
    Ref<SceneObject> firstRagdollRef = firstRagdoll;
    players->SwitchPlayer(*Template::Get(OtherBody));
    ASSERT_NE(players->Player.Get(), nullptr);
    EXPECT_LT(Flat(players->Player->GetTransform().Position(), {6, 0, -3}), 1e-3f);
    Steps(1);
    EXPECT_FALSE(firstBody) << "the first switched body is destroyed";
    EXPECT_FALSE(firstRagdollRef) << "with its ragdoll";
    EXPECT_TRUE(Ref<SceneObject>(defaultRagdoll)) << "the default ragdoll is kept";

    players->Player->GetTransform().SetPosition({-4.0f, 0.0f, 7.0f});
    players->Player->GetTransform().SetRotation(Quat::Euler(0.0f, 180.0f, 0.0f));
    Ref<Player> second = players->Player;
    players->ResetPlayer();
    EXPECT_LT(Flat(hero->GetTransform().Position(), {-4, 0, 7}), 1e-3f);
    Steps(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(players->Player.Get(), hero);
    EXPECT_TRUE(DefaultBody().ActiveSelf());
    EXPECT_TRUE(players->IsOriginalPlayer());
    EXPECT_LT(Vec3::Distance(hero->GetTransform().Forward(), Vec3::Back), 1e-3f);
    EXPECT_EQ(Ragdoll(), defaultRagdoll);
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f) << "back in the hero, full again";

    const Vector3 at = hero->GetTransform().Position();
    players->ResetPlayer();
    EXPECT_EQ(players->Player.Get(), hero) << "on the default body a reset does nothing";
    EXPECT_EQ(hero->GetTransform().Position(), at);
}

// The muzzle flash hangs at the gun that fired last: a body that is left and destroyed must not
// take it along, or no gun flashes again.
TEST_F(PlayerManagerTest, TheMuzzleFlashOutlivesTheSwitchedBodyThatFiredLast) {
    SceneObject* home = SceneObject::Create("WeaponManager");
    home->SetActive(false);
    auto* manager = home->AddComponent<Game::Weapons::WeaponManager>();
    SceneObject* flash = SceneObject::Create("MuzzleFlash");
    flash->GetTransform().SetParent(&home->GetTransform(), false);
    manager->FlashLight = flash->AddComponent<Light>();
    home->SetActive(true);
    Ref<Light> light = manager->FlashLight;
    // Fired from a gun of the switched body, then the body is left, each way out.
    const auto fireFromCurrentBody = [&] {
        SceneObject* muzzle = SceneObject::Create("Muzzle");
        muzzle->GetTransform().SetParent(&players->Player->GetTransform(), false);
        manager->StartShootSFX(&muzzle->GetTransform(), Game::Weapons::ShotSFXType::Gun);
        ASSERT_EQ(light->GetTransform().Parent(), &muzzle->GetTransform());
    };
    for (const bool backToTheHero : {false, true}) {
        SCOPED_TRACE(backToTheHero ? "back to the hero" : "into another body");
        players->SwitchPlayer(*Template::Get(OtherBody));
        fireFromCurrentBody();
        if (backToTheHero)
            players->ResetPlayer();
        else
            players->SwitchPlayer(*Template::Get(OtherBody));
        Steps(1);
        ASSERT_TRUE(light) << "the flash went down with the body";
        EXPECT_EQ(light->GetTransform().Parent(), &home->GetTransform());
        EXPECT_EQ(light->Intensity, 0.0f);
    }
}

TEST_F(PlayerManagerTest, WhileTheHeroLiesInHisRagdollTheRagdollStandsForThePlayer) {
    hero->Human::ReplaceOnRagdoll(true, false);
    ASSERT_NE(hero->GetCurrentRagdoll(), nullptr);
    HitEntity* target = players->PlayerAsTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target, hero);
    EXPECT_EQ(target->GetSceneObject().GetComponentInParent<Game::Enemy::RagdollWakeUper>(),
              WakeUperOf(*hero));
    // A switch ends the ragdoll for good first.
    players->SwitchPlayer(*Template::Get(OtherBody));
    EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr);
}

TEST_F(PlayerManagerTest, TheLineOfSightLooksOnlyAsFarAsTheTargetAndTheLimit) {
    players->PlayerSignlineMask = LayerMask::Of(Testing::BodyLayers::SimpleStatic);
    auto& target = Body<HitEntity>("Target", Faction::Gang, {1.0f, 0.0f, 8.0f});
    EXPECT_TRUE(players->OnPlayerSignline(&target));
    SceneObject* wall =
        Box("Wall", {1.0f, 0.0f, 11.0f}, {4.0f, 4.0f, 0.2f}, Testing::BodyLayers::SimpleStatic);
    Steps(1);
    EXPECT_TRUE(players->OnPlayerSignline(&target)) << "the wall behind the target is not seen";
    EXPECT_TRUE(players->OnPlayerSignline(&target.GetTransform()));
    wall->GetTransform().SetPosition({1.0f, 0.0f, 5.0f});
    Steps(1);
    EXPECT_FALSE(players->OnPlayerSignline(&target));
    EXPECT_FALSE(players->OnPlayerSignline(&target.GetTransform()));
    EXPECT_TRUE(players->OnPlayerSignline(&target, 2.0f)) << "closer than the limit";
}

}  // namespace
