// The damage rule every hit goes through: defence and its reduction, immortality, the dead,
// the order of death and the damage event, bad damage values, and the entity's life cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/quests/Achievement.h"
#include "tests/game/character/CombatFixture.h"

using namespace Engine;

namespace {

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Defence;
using Game::Character::CharacterController::HitEntity;

// Records the kills the event hub passes on.
struct KillLog : Game::GlobalComponent::Qwest::Achievement {
    // One line for each kill in the order reported, such as "Target by Attacker".
    std::vector<std::string> kills;
    // A death without an owner arrives with a null killer and is written as "nobody". The victim
    // is dereferenced at once, so it must be a live object.
    void NpcKilledEvent(const Vector3&, Game::Character::CharacterController::Faction,
                        HitEntity* victim, HitEntity* killer) override {
        kills.push_back(victim->GetSceneObject().Name() + " by " +
                        (killer ? killer->GetSceneObject().Name() : "nobody"));
    }
};

// Puts a target and an attacker 5 m apart and writes what the target's events report into one
// list. Because the three listeners share it, comparing the list checks the order of the events as
// well as their values.
class HitEntityTest : public Testing::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        kills = SceneObject::Create("Achievements")->AddComponent<KillLog>();
        // The hub passes kills on to its active achievements, so the log has to be on that list.
        hub->activeAchievements.emplace_back(kills);
        target = &Body("Target", Faction::Civilian);
        attacker = &Body("Attacker", Faction::Gang, {5, 0, 0});
        target->OnHitEvent.Add(Callback<HitEntity*>(target, [this](HitEntity* by) {
            heard.push_back(std::string("hit by ") + (by ? by->GetSceneObject().Name() : "-"));
        }));
        // Damage is rounded to a whole number for a readable text. The note " dead" records the
        // state at the moment of the event, which shows whether death came first.
        target->DamageEvent.Add(Callback<float, HitEntity*>(target, [this](float d, HitEntity*) {
            heard.push_back("damage " + std::to_string(static_cast<int>(std::lround(d))) +
                            (target->IsDead() ? " dead" : ""));
        }));
        target->DiedEvent.Add(Callback<>(target, [this] { heard.push_back("died"); }));
    }
    // Sends a hit by the attacker through OnHit. The vector {0, 0, 1} is the one the rule cases
    // expect to find in LastHitVector.
    void Hit(float damage, DamageType type = DamageType::Bullet, float reduction = 0.0f) {
        target->OnHit(type, attacker, damage, {1, 1, 1}, {0, 0, 1}, reduction);
    }

    KillLog* kills = nullptr;
    HitEntity* target = nullptr;
    HitEntity* attacker = nullptr;
    std::vector<std::string> heard;
};

// One hit on a body with 100 health. The reduction is taken off the defence first, and what is
// left takes its share of the damage: damage * (1 - max(0, defence - reduction)).
struct RuleCase {
    const char* name;
    float bulletDefence;
    float reduction;
    float damage;
    bool immortal;
    float health;      // after the hit
    float lastDamage;  // after defence
    bool events;
};

class DamageRule : public HitEntityTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DamageRule, DefenceReductionAndImmortalityShapeTheHit) {
    const RuleCase& c = GetParam();
    // A zero leaves the record without a new entry, so NoDefence also covers a type that was not
    // set.
    if (c.bulletDefence > 0.0f) target->Defence.SetValue(DamageType::Bullet, c.bulletDefence);
    target->Immortal = c.immortal;
    Hit(c.damage, DamageType::Bullet, c.reduction);
    EXPECT_FLOAT_EQ(target->Health.Current, c.health);
    EXPECT_FLOAT_EQ(target->LastDamage, c.lastDamage);
    // Owner, type and vector are recorded for the immortal case too, although it loses no health
    // and fires no events.
    EXPECT_EQ(target->LastHitOwner.Get(), attacker);
    EXPECT_EQ(target->LastDamageType, DamageType::Bullet);
    EXPECT_EQ(target->LastHitVector, Vector3(0, 0, 1));
    const std::vector<std::string> expected =
        c.events ? std::vector<std::string>{"hit by Attacker",
                                            "damage " + std::to_string(static_cast<int>(
                                                            std::lround(c.lastDamage)))}
                 : std::vector<std::string>{};
    EXPECT_EQ(heard, expected);
}

// With 0.5 defence and 0.2 reduction, 0.3 remains: 30 * 0.7 = 21, and health is 79. A reduction of
// 0.8 on 0.3 stops at no defence, so the damage stays 30 and does not grow. Full defence still
// fires both events, with damage 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageRule,
    ::testing::Values(
        RuleCase{"NoDefence", 0.0f, 0.0f, 30.0f, false, 70.0f, 30.0f, true},
        RuleCase{"HalfDefence", 0.5f, 0.0f, 30.0f, false, 85.0f, 15.0f, true},
        RuleCase{"FullDefenceCostsNothing", 1.0f, 0.0f, 30.0f, false, 100.0f, 0.0f, true},
        RuleCase{"ReductionLowersDefence", 0.5f, 0.2f, 30.0f, false, 79.0f, 21.0f, true},
        RuleCase{"ReductionAboveDefenceGivesFullDamage", 0.3f, 0.8f, 30.0f, false, 70.0f, 30.0f,
                 true},
        RuleCase{"ImmortalRecordsButKeepsHealth", 0.0f, 0.0f, 30.0f, true, 100.0f, 30.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Full defence against explosions lets the bullet's 30 through; the explosion after it then costs
// nothing, so health stays at 70.
TEST_F(HitEntityTest, OnlyTheHitTypesDefenceCounts) {
    target->Defence.SetValue(DamageType::Explosion, 1.0f);
    Hit(30.0f, DamageType::Bullet);
    EXPECT_FLOAT_EQ(target->Health.Current, 70.0f);
    Hit(30.0f, DamageType::Explosion);
    EXPECT_FLOAT_EQ(target->Health.Current, 70.0f);
}

TEST_F(HitEntityTest, ADefenceAddedUpAboveOneAbsorbsAllAndNeverHeals) {
    Defence buff;
    buff.SetValue(DamageType::Bullet, 0.8f);
    target->Defence.SetValue(DamageType::Bullet, 0.8f);
    target->Defence.Add(buff);  // limits 0..2: the entry is 1.6
    ASSERT_FLOAT_EQ(target->Defence.GetValue(DamageType::Bullet), 1.6f);
    // Uncapped, a defence of 1.6 would turn 30 into 30 * (1 - 1.6) = -18 and heal to 68. Starting
    // at 50 leaves room for such a gain to show, which a full body would hide.
    target->Health.Set(50.0f);
    Hit(30.0f);
    EXPECT_FLOAT_EQ(target->Health.Current, 50.0f);
    EXPECT_FLOAT_EQ(target->LastDamage, 0.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit by Attacker", "damage 0"}));
}

// 100 - 60 - 40 is exactly 0, and that already counts as dead. "died" comes before the last damage
// entry, so a damage listener may find the entity dead.
TEST_F(HitEntityTest, TheKillingHitDiesBeforeItsDamageEventAndReachesTheHub) {
    Hit(60.0f);
    Hit(40.0f);  // exactly to 0
    EXPECT_TRUE(target->IsDead());
    EXPECT_FLOAT_EQ(target->Health.Current, 0.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit by Attacker", "damage 60", "hit by Attacker",
                                               "died", "damage 40 dead"}));
    EXPECT_EQ(kills->kills, (std::vector<std::string>{"Target by Attacker"}));
    EXPECT_TRUE(Registry().EntityWasKilled(target));
    EXPECT_EQ(target->KilledByAbillity, WeaponNameList::None);
}

TEST_F(HitEntityTest, TheDeadIgnoreHitsAndASecondDeathDoesNothing) {
    Hit(200.0f);
    heard.clear();
    // This hit differs from the killing one in type, owner and vector, so any field it overwrote
    // would show below.
    target->OnHit(DamageType::MeleeHit, nullptr, 5.0f, {}, {1, 0, 0}, 0.0f);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(target->LastDamageType, DamageType::Bullet);
    EXPECT_EQ(target->LastHitOwner.Get(), attacker);
    // Calling the death handler again must add neither a "died" nor a second kill for the hub.
    target->OnDieEventCaller();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(kills->kills.size(), 1u);
}

struct DieCase {
    const char* name;
    float instantDefence;
    bool immortal;
    bool dies;
    float healthLeft;
};

class DieAtDefence : public HitEntityTest, public ::testing::WithParamInterface<DieCase> {};

// Die goes through the normal damage rule, so it does not kill for certain. From 50 health it
// deals 100: a defence of 0.5 leaves 50, just enough, while 0.6 leaves 40 and the body lives on
// with 10.
TEST_P(DieAtDefence, DieDealsTwiceTheHealthAsInstantDamage) {
    const DieCase& c = GetParam();
    target->Defence.SetValue(DamageType::Instant, c.instantDefence);
    target->Immortal = c.immortal;
    target->Health.Set(50.0f);
    target->Die();
    EXPECT_EQ(target->IsDead(), c.dies);
    EXPECT_NEAR(target->Health.Current, c.healthLeft, 1e-3f);
    // Die without an argument leaves no owner, and the hit is recorded even when the body survives
    // it.
    EXPECT_EQ(target->LastHitOwner.Get(), nullptr);
    EXPECT_EQ(target->LastDamageType, DamageType::Instant);
}

INSTANTIATE_TEST_SUITE_P(Cases, DieAtDefence,
                         ::testing::Values(DieCase{"NoDefence", 0.0f, false, true, 0.0f},
                                           DieCase{"HalfDefence", 0.5f, false, true, 0.0f},
                                           DieCase{"MoreThanHalf", 0.6f, false, false, 10.0f},
                                           DieCase{"FullDefence", 1.0f, false, false, 50.0f},
                                           DieCase{"Immortal", 0.0f, true, false, 50.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitEntityTest, DieWithAnOwnerCreditsThatOwner) {
    target->Die(attacker);
    EXPECT_EQ(kills->kills, (std::vector<std::string>{"Target by Attacker"}));
}

class BadDamage : public HitEntityTest, public ::testing::WithParamInterface<float> {};

// A NaN that reached the health would stay there, and since comparisons with NaN are false, a test
// against 0 would not find the body dead. Infinities are refused in the same way. The first hit of
// 20 leaves a known LastDamage, and the last one of 80 shows that the body can still die.
TEST_P(BadDamage, IsIgnoredWithAWarningAndLeavesTheBodyMortal) {
    Hit(20.0f);
    heard.clear();
    Hit(GetParam());
    EXPECT_FLOAT_EQ(target->Health.Current, 80.0f);
    EXPECT_FLOAT_EQ(target->LastDamage, 20.0f);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Target: a hit of"), 1);
    Hit(80.0f);
    EXPECT_TRUE(target->IsDead());
}

INSTANTIATE_TEST_SUITE_P(Values, BadDamage,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity()),
                         [](const auto& info) {
                             // NaN has to be asked for first: it is not greater than 0, so the
                             // next line would name it MinusInfinity.
                             if (std::isnan(info.param)) return std::string("NotANumber");
                             return std::string(info.param > 0 ? "Infinity" : "MinusInfinity");
                         });

// Changes made while an event fires don't disturb the round in progress. "always" is still called
// although "once" removed itself just before it, and "late" has to wait for the next hit, where it
// comes last.
TEST_F(HitEntityTest, ListenersMayComeAndGoWhileTheEventFires) {
    std::vector<std::string> calls;
    Callback<float, HitEntity*> late(target, [&](float, HitEntity*) { calls.push_back("late"); });
    // The lambda refers to the variable it initialises. That works because it runs only when the
    // event fires, after the construction is complete.
    Callback<float, HitEntity*> once(target, [&](float, HitEntity*) {
        calls.push_back("once");
        target->DamageEvent.Remove(once);
        target->DamageEvent.Add(late);
    });
    target->DamageEvent.Add(once);
    target->DamageEvent.Add(
        Callback<float, HitEntity*>(target, [&](float, HitEntity*) { calls.push_back("always"); }));
    Hit(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always"}));
    calls.clear();
    Hit(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"always", "late"}));
}

TEST_F(HitEntityTest, ANewLifeDropsTheLastLifesDeathListeners) {
    Hit(200.0f);
    heard.clear();
    // A new life restores full health and the Instant type and takes the kill out of the registry.
    // The hit and damage listeners stay, as the list below shows; the death listener is gone.
    target->Initialization(true);
    EXPECT_FALSE(target->IsDead());
    EXPECT_FLOAT_EQ(target->Health.Current, 100.0f);
    EXPECT_EQ(target->LastDamageType, DamageType::Instant);
    EXPECT_FALSE(Registry().EntityWasKilled(target));
    Hit(200.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit by Attacker", "damage 200 dead"}))
        << "no \"died\": that listener belonged to the last life";
}

TEST_F(HitEntityTest, ResurrectionBringsOnlyTheDeadBack) {
    int resurrections = 0;
    target->ResurrectedEvent.Add(Callback<>(target, [&] { ++resurrections; }));
    // On a living target the call must do nothing, not even fire its event.
    target->Resurrect();
    EXPECT_EQ(resurrections, 0);
    Hit(200.0f);
    target->Resurrect();
    EXPECT_EQ(resurrections, 1);
    EXPECT_FALSE(target->IsDead());
    EXPECT_FLOAT_EQ(target->Health.Current, 100.0f);
    // The target can be found again. The attacker stands 5 m away, outside this 1 m search.
    EXPECT_EQ(Registry().Find({0, 0, 0}, 1.0f, "Player"), target);
}

TEST_F(HitEntityTest, AHealthPickUpHealsTheHurtButIsNeverReportedUsed) {
    EXPECT_FALSE(target->OnHealthPickUp(10.0f));
    EXPECT_FLOAT_EQ(target->Health.Current, 100.0f);
    Hit(30.0f);
    // The result is false here too, although the pick-up healed: 70 + 50 is cut to 100. Callers
    // can't tell from it whether health changed.
    EXPECT_FALSE(target->OnHealthPickUp(50.0f));
    EXPECT_FLOAT_EQ(target->Health.Current, 100.0f);
    Hit(200.0f);
    // The dead are not healed, so a pick-up is no way back to life.
    target->OnHealthPickUp(50.0f);
    EXPECT_FLOAT_EQ(target->Health.Current, 0.0f);
    EXPECT_TRUE(target->DeadByDamage(0.0f));
}

// A turn of 90 degrees about y carries the local z axis to world x and the local x axis to world
// -z, so {1, 2, 3} becomes {3, 2, -1}.
TEST_F(HitEntityTest, TheAimOffsetFollowsTheEntitysAxes) {
    target->GetTransform().SetEulerAngles({0, 90, 0});
    target->SetNPCShootVectorOffset({1, 2, 3});
    const Vector3 world = target->NPCShootVectorOffset();
    EXPECT_NEAR(world.x, 3.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);
    EXPECT_NEAR(world.z, -1.0f, 1e-4f);
}

}  // namespace
