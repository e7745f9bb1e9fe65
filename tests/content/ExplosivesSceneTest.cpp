// What blows up in the game scene, drawn as a player sees it: a shot barrel that sets off its
// neighbours, the fire that burns the hero standing in it, a rocket in flight and a grenade's
// burning area growing where it landed. The pictures stay in the folder named by
// OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include "content/scenes/GameExplosives.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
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

class ExplosivesSceneTest : public Testing::PictureTest {
protected:
    void StandAt(const Vector3& at, float heading) {
        hero->GetTransform().SetPositionAndRotation(at, Quat::Euler(0.0f, heading, 0.0f));
        hero->rigidbody->SetVelocity(Vec3::Zero);
        Frames(2);
        Press(KeyCode::R);
        Frames(40);
    }
    static HitEntity* Barrel(int n) {
        SceneObject* o = Find("Explosives/ExplosiveBarrel" + std::to_string(n));
        return o ? o->GetComponent<HitEntity>() : nullptr;
    }
    template <typename T>
    static T& Launch(const char* name, const Vector3& at, const Vector3& velocity) {
        SceneObject* o = PoolManager::Instance().GetFromPool(*Template::Get(name), at,
                                                             Quat::LookRotation(velocity));
        o->GetComponent<Rigidbody>()->SetVelocity(velocity);
        return *o->GetComponent<T>();
    }

    Player* hero = nullptr;
};

TEST_F(ExplosivesSceneTest, AShotBarrelSetsOffItsNeighboursAndTheFireBurnsWhoStandsInIt) {
    hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    hero->Health.Setup(100000.0f, 100000.0f);
    for (int n = 1; n <= 3; ++n) ASSERT_NE(Barrel(n), nullptr) << n;
    const Vector3 first = Barrel(1)->GetTransform().Position();
    StandAt({first.x + 9.0f, 0.0f, first.z - 0.6f}, 270.0f);
    Shoot("1-barrels.png");

    // A shot of the hero's: the first barrel goes and takes the others with it.
    Barrel(1)->OnHit(DamageType::Bullet, hero, 40.0f, first, {0, 0, -1}, 0.0f);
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
    const float before = hero->Health.Current;
    hero->GetTransform().SetPosition(place);
    Seconds(2.5f);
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
    auto* area = dynamic_cast<Game::Weapons::DamageOverTimeArea*>(grenade.PlacedArea());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IsActive());
    const float start = area->CurrentRadius();
    Frames(30);
    Shoot("5-area-starts.png");
    Seconds(1.5f);
    EXPECT_GT(area->CurrentRadius(), start + 1.0f) << "it grows";
    Shoot("6-area-grown.png");
}

}  // namespace
