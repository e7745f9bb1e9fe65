// The base of every weapon: the floors of reach, damage and delay; the cooldown's edge; whom a
// weapon credits with its hits.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/combat/MeleeWeapon.h"
#include "game/npc/BodyPartDamageReciever.h"
#include "tests/game/combat/WeaponFixture.h"

namespace {

using namespace Engine;
using Game::Weapons::MeleeWeapon;
using Game::Weapons::Weapon;

// Adds nothing to the fixture; the name of its own groups these tests in the results and filters.
class WeaponModelTest : public Testing::WeaponTest {};

TEST_F(WeaponModelTest, AuthoredValuesBelowTheirFloorsAreRaisedWhenTheWeaponStarts) {
    struct Case {
        const char* name;
        bool melee;
        float reach, damage, delay;
        float expectedReach, expectedDamage, expectedDelay;
    };
    // The gun's 500 is the far clip plane the fixture gives its camera. The value 1 replaces zero
    // and negative input and is not a minimum: the authored delay of 0.25 is kept although it is
    // below 1.
    const Case cases[] = {
        {"melee, all zero", true, 0, 0, 0, 1, 1, 1},
        {"gun, all zero", false, 0, 0, 0, 500, 1, 1},
        {"gun, negative", false, -3, -5, -0.5f, 500, 1, 1},
        {"gun, authored", false, 40, 12, 0.25f, 40, 12, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::Create(c.name);
        // The object stays inactive while the values are written, so the weapon starts only after
        // it holds the case's numbers.
        o->SetActive(false);
        Weapon* w = c.melee ? static_cast<Weapon*>(o->AddComponent<MeleeWeapon>())
                            : o->AddComponent<Game::Weapons::RangedWeapon>();
        w->AttackDistance = c.reach;
        w->Damage = c.damage;
        w->AttackDelay = c.delay;
        o->SetActive(true);
        Steps(1);
        EXPECT_FLOAT_EQ(w->AttackDistance, c.expectedReach) << "a gun reaches the far clip plane";
        EXPECT_FLOAT_EQ(w->Damage, c.expectedDamage);
        EXPECT_FLOAT_EQ(w->AttackDelay, c.expectedDelay);
    }
}

TEST_F(WeaponModelTest, TheCooldownEndsAtExactlyTheAttackDelay) {
    RangedWeapon& gun = MakeGun("Gun");
    gun.AttackDelay = 0.5f;
    // The time is read once and no step runs in the loop, so each case differs only in the age of
    // the attack. At a delay of 0.5, an age of 0.25 still cools and an age of exactly 0.5 no
    // longer does.
    const float now = Time::GetTime();
    for (auto [since, cooling] :
         {std::pair{0.0f, true}, {0.25f, true}, {0.5f, false}, {0.6f, false}}) {
        gun.lastAttackTime = now - since;
        EXPECT_EQ(gun.IsOnCooldown(), cooling) << since << " s after the attack";
    }
}

TEST_F(WeaponModelTest, TheOwnerIsTheEntityAboveTheWeaponOrBehindItsBodyPart) {
    Player& hero = Hero({0, 0, -20});
    HitEntity& thug = Target("Thug", Faction::Gang, {5, 0, 0});
    SceneObject* arm = SceneObject::Create("Arm");
    arm->GetTransform().SetParent(&thug.GetTransform(), false);
    auto* part =
        SceneObject::Create("ForearmHitBox")->AddComponent<Game::Enemy::BodyPartDamageReciever>();
    // The hit box is not parented under the thug, so this link is the only way from it to him. The
    // arm is the opposite case, where the owner is found by climbing the parents.
    part->RerouteEntity = &thug;
    SceneObject* rack = SceneObject::Create("Rack");
    // The rack has no entity above it; the tag alone makes the hero the owner. The untagged shelf
    // shows the same arrangement giving null.
    rack->SetTag("Player");
    SceneObject* shelf = SceneObject::Create("Shelf");

    struct Case {
        const char* name;
        SceneObject* holder;
        HitEntity* expected;
    };
    const Case cases[] = {
        {"under an entity's limb", arm, &thug},
        {"under a body part", &part->GetSceneObject(), &thug},
        {"under an object tagged Player", rack, &hero},
        {"under nothing that fights", shelf, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangedWeapon& gun = MakeGun(c.name, c.holder);
        // The gun is already under its holder when Init is called, since the owner depends on
        // where the gun hangs.
        gun.Init();
        EXPECT_EQ(gun.WeaponOwner(), c.expected);
    }
}

}  // namespace
