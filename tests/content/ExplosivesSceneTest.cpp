// What blows up in the game scene, drawn as a player sees it: a shot barrel that sets off its
// neighbours, the fire that burns the hero standing in it, a rocket in flight and a grenade's
// burning area growing where it landed. The pictures stay in the folder named by
// OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "content/scenes/GameExplosives.h"
#include "content/scenes/GameWeapons.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AmmoManager.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponController.h"
#include "game/combat/areas/DamageOverTimeArea.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/projectiles/EffectAreaProjectile.h"
#include "game/core/pool/PoolManager.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

// Plays the game scene with its explosives and checks both the state of the objects and what is
// drawn. Each test starts the game, stores the hero in the shared pointer that StandAt uses, and
// gives him a very large health before anything blows up. The first two tests cause the effects
// directly, by a hit on a barrel or by a projectile launched from the pool. The last two put a gun
// in his hands and press the Fire button, so they have no pointer to the projectile and count the
// pool's live copies instead.
class ExplosivesSceneTest : public Testing::PictureTest {
protected:
    // Needs hero set by PlayGame first. The velocity is cleared so that earlier motion does not
    // carry him off the new place.
    void StandAt(const Vector3& at, float heading) {
        hero->GetTransform().SetPositionAndRotation(at, Quat::Euler(0.0f, heading, 0.0f));
        hero->rigidbody->SetVelocity(Vec3::Zero);
        Frames(2);
        Press(KeyCode::R);
        Frames(40);
    }
    // Null when the object is absent or has no HitEntity, so the test asserts all three before it
    // uses them. For n = 2 the path is Explosives/ExplosiveBarrel2.
    static HitEntity* Barrel(int n) {
        SceneObject* o = Find("Explosives/ExplosiveBarrel" + std::to_string(n));
        return o ? o->GetComponent<HitEntity>() : nullptr;
    }
    // The velocity also gives the heading, so it must not be zero. The template has to carry both
    // a Rigidbody and a T, as neither is checked. Callers run Init on the result.
    template <typename T>
    static T& Launch(const char* name, const Vector3& at, const Vector3& velocity) {
        SceneObject* o = PoolManager::Instance().GetFromPool(*Template::Get(name), at,
                                                             Quat::LookRotation(velocity));
        o->GetComponent<Rigidbody>()->SetVelocity(velocity);
        return *o->GetComponent<T>();
    }

    // The gun of the rack in the hero's hands, with a stack of its ammunition, drawn.
    void TakeWithAmmo(Game::Weapons::WeaponController& weapons, WeaponNameList name) {
        SceneObject* model = Template::Get(Content::Scenes::WeaponTemplateName(name));
        ASSERT_NE(model, nullptr);
        // The ammunition type is read from the template, so the stack can be added before the gun
        // is taken.
        const auto* gun = model->GetComponent<Game::Weapons::Weapon>();
        ASSERT_NE(gun, nullptr);
        ASSERT_NE(AmmoManager::Instance(), nullptr);
        AmmoManager::Instance()->AddAmmo(gun->AmmoType);
        ASSERT_TRUE(Content::Scenes::TakeWeapon(weapons, name));
        Frames(90);
    }

    Player* hero = nullptr;
};

TEST_F(ExplosivesSceneTest, AShotBarrelSetsOffItsNeighboursAndTheFireBurnsWhoStandsInIt) {
    hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    hero->Health.Setup(100000.0f, 100000.0f);
    for (int n = 1; n <= 3; ++n) ASSERT_NE(Barrel(n), nullptr) << n;
    const Vector3 first = Barrel(1)->GetTransform().Position();
    // Heading 270 looks along -x, so from 9 m on the +x side he faces the barrels.
    StandAt({first.x + 9.0f, 0.0f, first.z - 0.6f}, 270.0f);
    Shoot("1-barrels.png");

    // A shot of the hero's: the first barrel goes and takes the others with it.
    Barrel(1)->OnHit(DamageType::Bullet, hero, 40.0f, first, {0, 0, -1}, 0.0f);
    // No frame runs between the hit and this check: the whole chain must be done within the OnHit
    // call. Find must still return barrels that are inactive.
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(Barrel(n)->GetSceneObject().ActiveSelf()) << "barrel " << n << " is gone";
    Frames(3);
    Shoot("2-barrels-explode.png");

    // The fire burns the hero by its tick.
    SceneObject* fire = Find("Explosives/BurningArea");
    ASSERT_NE(fire, nullptr);
    auto* area = fire->GetComponent<Game::Weapons::DamageOverTimeArea>();
    ASSERT_TRUE(area->IsActive()) << "it burns for good";
    const Vector3 place = fire->GetTransform().Position();
    StandAt({place.x, 0.0f, place.z + 6.0f}, 180.0f);
    Shoot("3-fire.png");
    // Read after the wait outside the fire, so only the loss from here on is measured.
    const float before = hero->Health.Current;
    hero->GetTransform().SetPosition(place);
    Seconds(2.5f);
    // The two bounds catch too little burning and too much: from 99990 he must end between 99955
    // and 99975.
    EXPECT_LT(hero->Health.Current, before - 15.0f);
    EXPECT_GT(hero->Health.Current, before - 35.0f);
}

TEST_F(ExplosivesSceneTest, ARocketFliesToItsTargetAndAGrenadeLeavesAGrowingFire) {
    hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    hero->Health.Setup(100000.0f, 100000.0f);
    const Vector3 at = hero->GetTransform().Position();
    StandAt(at, 90.0f);

    auto& rocket = Launch<Game::Weapons::BallisticProjectile>(
        Content::Scenes::RocketTemplate, at + Vector3{1.5f, 1.4f, 0.0f}, {25.0f, 0.0f, 0.0f});
    rocket.Init(hero, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    Frames(6);
    ASSERT_TRUE(rocket.IsFlying());
    Shoot("4-rocket.png");
    ASSERT_TRUE(Until(5.0f, [&] { return !rocket.IsFlying(); })) << "it meets something";

    auto& grenade = Launch<Game::Weapons::EffectAreaProjectile>(
        Content::Scenes::AreaGrenadeTemplate, at + Vector3{1.0f, 1.6f, 0.0f}, {7.0f, 3.0f, 0.0f});
    grenade.Init(hero, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    ASSERT_TRUE(Until(3.0f, [&] { return grenade.PlacedArea() != nullptr; })) << "it lands";
    // The projectile hands out a more general type; the cast fails the test if another kind of
    // area was placed.
    auto* area = dynamic_cast<Game::Weapons::DamageOverTimeArea*>(grenade.PlacedArea());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IsActive());
    // The first radius is taken as soon as the area exists, since growth is judged against it:
    // from 0.5 it must pass 1.5.
    const float start = area->CurrentRadius();
    Frames(30);
    Shoot("5-area-starts.png");
    Seconds(1.5f);
    EXPECT_GT(area->CurrentRadius(), start + 1.0f) << "it grows";
    Shoot("6-area-grown.png");
}

}  // namespace

namespace {

// What flies or burns of the pool's copies now.
template <typename T>
int InUse(bool (*alive)(const T&)) {
    // Looks at no more than 32 copies, and the loop relies on n staying within that. A copy in use
    // may have stopped flying or burning, hence the alive filter.
    std::array<T*, 32> items{};
    const int n = PoolManager::Instance().GetItemInUse<T>(std::span<T*>(items));
    int count = 0;
    for (int i = 0; i < n; ++i) count += alive(*items[static_cast<size_t>(i)]) ? 1 : 0;
    return count;
}

// The hero's own rocket launcher, fired with the Fire button as any gun.
TEST_F(ExplosivesSceneTest, TheHerosRocketLauncherFiresARocketThatFliesUntilItMeetsSomething) {
    hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    hero->Health.Setup(100000.0f, 100000.0f);
    auto* weapons = hero->GetWeaponController();
    ASSERT_NE(weapons, nullptr);
    StandAt(hero->GetTransform().Position(), 90.0f);
    const auto flying = [] {
        // T is named because it cannot be deduced from a lambda, which must also capture nothing
        // to become a function pointer.
        return InUse<Game::Weapons::BallisticProjectile>(
            [](const Game::Weapons::BallisticProjectile& p) { return p.IsFlying(); });
    };
    {
        // A failed assertion inside the helper leaves only the helper; this wrapper ends the test
        // too.
        ASSERT_NO_FATAL_FAILURE(TakeWithAmmo(*weapons, WeaponNameList::RPG));
        Keys([](InputScript& s) { s.MouseDown(0); });
        ASSERT_TRUE(Until(1.0f, [&] { return flying() > 0; })) << "it flies";
        Frames(6);
        // Let go before the wait for zero, so the button is not still firing while the rockets are
        // counted.
        Keys([](InputScript& s) { s.MouseUp(0); });
        Shoot("7-hero-rocket.png");
        ASSERT_TRUE(Until(6.0f, [&] { return flying() == 0; })) << "it meets something";
    }
}

// The grenade launcher of the rack, fired as any gun: its grenade leaves a burning area.
TEST_F(ExplosivesSceneTest, TheHerosGrenadeLauncherLeavesABurningAreaWhereItsGrenadeLands) {
    hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    hero->Health.Setup(100000.0f, 100000.0f);
    auto* weapons = hero->GetWeaponController();
    ASSERT_NE(weapons, nullptr);
    StandAt(hero->GetTransform().Position(), 90.0f);
    ASSERT_NE(Find("GunRack/WeaponLauncherStand"), nullptr) << "the rack has the launcher";
    ASSERT_NO_FATAL_FAILURE(TakeWithAmmo(*weapons, WeaponNameList::Launcher));
    const auto burning = [] {
        return InUse<Game::Weapons::DamageOverTimeArea>(
            [](const Game::Weapons::DamageOverTimeArea& a) { return a.IsActive(); });
    };
    // Areas may burn already, so the grenade is shown by a rise in the count, from 1 to 2 for
    // instance, not by a count above zero.
    const int before = burning();
    Keys([](InputScript& s) { s.MouseDown(0); });
    Frames(6);
    Keys([](InputScript& s) { s.MouseUp(0); });
    ASSERT_TRUE(Until(6.0f, [&] { return burning() > before; })) << "the grenade lands and burns";
    Frames(30);
    Shoot("8-hero-grenade.png");
}

}  // namespace
