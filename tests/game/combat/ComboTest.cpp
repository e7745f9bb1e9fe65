// Kill combos as the player earns them: the overall and the weapon multipliers, kills by an
// ability, destroyed vehicles that do not count, the window from the pedestrian setting, the
// meter's text, and the buffs and rewards a combo starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/combos/ComboEffects.h"
#include "game/combat/combos/SpecialWeaponComboController.h"
#include "game/core/quality/QualityManager.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/character/CombatFixture.h"

namespace {

using namespace Engine;
using Quality = Game::GlobalComponent::Quality::QualityManager;

// The manager stays inactive through SetUp so that a test can still change its settings; Begin
// switches it on. Victims are made by hand, and most tests pass them straight to ComboCount
// instead of killing them.
class ComboTest : public Testing::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Hero();
        SceneObject* o = SceneObject::Create("Combos");
        o->SetActive(false);
        combos = o->AddComponent<ComboManager>();
        combos->AutoCalculateMaxTime = false;
        // A fixed window of three seconds, which the times in the tests below are built around.
        combos->MaxTimeBetweenKills = 3.0f;
        SceneObject* panel = SceneObject::Create("ComboPanel");
        combos->ComboPanel = &panel->GetTransform();
        combos->ComboMeterText = SceneObject::Create("ComboText")->AddComponent<Engine::Text>();
        combos->ComboMeterSlider = SceneObject::Create("ComboTime")->AddComponent<Slider>();
    }
    // Call it after the last change to the manager's settings; the one step lets it start before
    // the first kill.
    void Begin() {
        combos->GetSceneObject().SetActive(true);
        Steps(1);
    }
    void Steps(int n) { world.RunFrames(n, 0.02f); }
    // Rounds to the nearest frame: 2.0 s gives 100 frames. A plain cast could lose a frame when
    // the division lands just under a whole number.
    void StepSeconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }
    // The weapon is written on the victim, which is where the combo reads whom to credit. The
    // running number keeps the names apart.
    HitEntity& Victim(WeaponNameList by, float experience = 100.0f) {
        HitEntity& v = Body("Victim" + std::to_string(victims++), Faction::Gang);
        v.KilledByAbillity = by;
        v.ExperienceForAKill = experience;
        return v;
    }
    std::string Meter() const { return combos->ComboMeterText->GetText(); }

    ComboManager* combos = nullptr;
    int victims = 0;
};

// Kills come at 0, 2 and 4 seconds. The third is outside three seconds from the first, so it
// counts only because each kill starts the window anew. The Glock carries the overall count on to
// 3 but begins its own at 1.
TEST_F(ComboTest, KillsTwoSecondsApartCountOverallAndPerWeapon) {
    Begin();
    std::vector<int> overall, weapon;
    for (WeaponNameList by : {WeaponNameList::Bat, WeaponNameList::Bat, WeaponNameList::Glock}) {
        combos->ComboCount(&Victim(by));
        overall.push_back(combos->OverallComboInfo().ComboMultiplier);
        weapon.push_back(combos->WeaponComboInfo().ComboMultiplier);
        StepSeconds(2.0f);
    }
    EXPECT_EQ(overall, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(weapon, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(combos->WeaponComboInfo().WeaponNameInList, WeaponNameList::Glock);
    // The loop has already let two seconds pass since the last kill, so this makes 3.5, past the
    // window of 3.
    StepSeconds(1.5f);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 0) << "the window lapsed";
}

TEST_F(ComboTest, AKillByTheHerosHandIsCountedThroughTheRegistryAndCreditsTheAbility) {
    Factions();
    Begin();
    HitEntity& victim = Victim(WeaponNameList::SuperKick);
    // ComboCount is not called here: the kill itself has to reach the manager. The hit is a plain
    // melee one, and the kick is credited from what the victim carries.
    victim.OnHit(DamageType::MeleeHit, hero, 1000.0f, Vec3::Zero, Vec3::Zero, 0.0f);
    ASSERT_TRUE(victim.Dead);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 1);
    EXPECT_EQ(combos->OverallComboInfo().WeaponNameInList, WeaponNameList::SuperKick);
    EXPECT_EQ(combos->OverallComboInfo().LastVictim.Get(), &victim);
}

TEST_F(ComboTest, ADestroyedVehicleNeitherCountsNorRefreshesTheWindow) {
    Begin();
    combos->ComboCount(&Victim(WeaponNameList::Bat));
    // Read right after the kill, as the mark to compare with. A refresh by the car would bring the
    // time back up to this value, a full second away from what is expected.
    const float left = combos->TimeLeft();
    StepSeconds(1.0f);
    auto& car = Body<Game::Vehicle::VehicleStatus>("Car", Faction::NoneFaction);
    combos->ComboCount(&car);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 1);
    EXPECT_NEAR(combos->TimeLeft(), left - 1.0f, 0.05f);
}

TEST_F(ComboTest, SevenPedestriansGiveATwelveSecondWindow) {
    // The setting is static and outlives the test, so it is put back at the end. The check between
    // is an EXPECT, which carries on after a failure and so cannot skip that.
    const int saved = Quality::CountPedestrians();
    Quality::SetCountPedestrians(7);
    combos->AutoCalculateMaxTime = true;
    Begin();
    // 90 / 7 is 12.86, and the fraction is dropped, not rounded.
    EXPECT_FLOAT_EQ(combos->MaxTimeBetweenKillsInUse(), 12.0f) << "90 / 7, whole seconds";
    Quality::SetCountPedestrians(saved);
}

TEST_F(ComboTest, TheMeterShowsTheWeaponCombosOfItsWeaponAndHidesWhenTheWindowEnds) {
    SceneObject* bat = SceneObject::Create("Bat");
    bat->SetActive(false);
    bat->AddComponent<Game::Weapons::MeleeWeapon>()->WeaponNameInList = WeaponNameList::Bat;
    // Only the bat gets a controller, so only its combos have a meter to show.
    bat->AddComponent<SpecialWeaponComboController>();
    bat->SetActive(true);
    Begin();
    EXPECT_FALSE(combos->ComboPanel->GetSceneObject().ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        combos->ComboCount(&Victim(WeaponNameList::Bat));
        // The text changes at most once per cooldown.
        Steps(1);
    }
    EXPECT_EQ(Meter(), "X3 COMBO with Bat");
    EXPECT_TRUE(combos->ComboPanel->GetSceneObject().ActiveSelf());
    // The overall combo goes on with this kill, yet the panel closes, because it follows the
    // weapon combo and the knife has no controller.
    combos->ComboCount(&Victim(WeaponNameList::Knife));
    EXPECT_FALSE(combos->ComboPanel->GetSceneObject().ActiveSelf()) << "another weapon's";
    StepSeconds(3.5f);
    EXPECT_EQ(Meter(), "");
}

struct StackCase {
    const char* name;
    bool stackable;
    // Seconds from the first start. Stacked, the two durations add up to 5 + 5 = 10; otherwise the
    // second start at 1 s begins the five seconds again and the end comes at 6.
    float endsAfter;
};

class BuffStackTest : public ComboTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(BuffStackTest, TwoStartsASecondApartEndByTheirDurationRule) {
    Begin();
    auto* buff = SceneObject::Create("Buff")->AddComponent<BaseBuff>();
    buff->EffectDuration = 5.0f;
    buff->StackableDuration = GetParam().stackable;
    Steps(1);
    buff->StartEffect();
    StepSeconds(1.0f);
    buff->StartEffect();
    // One second has already gone, so this stops 0.1 s before the expected end, at 9.9 or 5.9. The
    // 0.2 s that follow go just past it, which pins the end from both sides.
    StepSeconds(GetParam().endsAfter - 1.0f - 0.1f);
    EXPECT_TRUE(buff->IsActive());
    StepSeconds(0.2f);
    EXPECT_FALSE(buff->IsActive());
    // Both starts are cleared by the one ending.
    EXPECT_EQ(buff->currStacks, 0);
}

INSTANTIATE_TEST_SUITE_P(Durations, BuffStackTest,
                         ::testing::Values(StackCase{"Stackable", true, 10.0f},
                                           StackCase{"Restarted", false, 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboTest, ADamageBurstRaisesTheLinkedWeaponByStacksAndPutsItBack) {
    SceneObject* o = SceneObject::Create("Bat");
    o->SetActive(false);
    auto* bat = o->AddComponent<Game::Weapons::MeleeWeapon>();
    bat->Damage = 20.0f;
    // The burst finds the weapon it strengthens through the controller's link.
    o->AddComponent<SpecialWeaponComboController>()->LinkedWeapon = bat;
    auto* burst = o->AddComponent<DamageBurstCombo>();
    burst->MaxStacks = 2;
    o->SetActive(true);
    Begin();
    const ComboManager::ComboInfo info;
    burst->StartEffect(info);
    // Each stack adds a tenth of the original 20, not of the raised value: a second stack on 22
    // would otherwise give 24.2 instead of 24.
    EXPECT_FLOAT_EQ(bat->Damage, 22.0f);
    burst->StartEffect(info);
    EXPECT_FLOAT_EQ(bat->Damage, 24.0f);
    burst->StartEffect(info);
    EXPECT_FLOAT_EQ(bat->Damage, 24.0f) << "two stacks at most";
    // One stop takes off all stacks at once and restores the exact starting damage, although there
    // were three starts.
    burst->StopEffect(info);
    EXPECT_FLOAT_EQ(bat->Damage, 20.0f);
}

struct RewardCase {
    const char* name;
    int multiplier;
    // With a victim worth 40, a multiplier of 3 pays 6, two for each step. At that rate 30 would
    // pay 60, but the reward is held at 40.
    int experience;
};

class ExperienceBurstTest : public ComboTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ExperienceBurstTest, TheRewardGrowsWithTheComboUpToItsCap) {
    Begin();
    auto* burst = SceneObject::Create("Reward")->AddComponent<ExperienceBurstCombo>();
    ComboManager::ComboInfo info;
    info.ComboMultiplier = GetParam().multiplier;
    info.LastVictim = &Victim(WeaponNameList::Bat, 40.0f);
    // Experience belongs to the player and not to this test, so the gain is measured as a
    // difference.
    const int before = Game::Character::PlayerInfoManager::Experience();
    burst->StartEffect(info);
    EXPECT_EQ(Game::Character::PlayerInfoManager::Experience() - before, GetParam().experience);
    EXPECT_FALSE(burst->IsActive()) << "instant";
}

INSTANTIATE_TEST_SUITE_P(Multipliers, ExperienceBurstTest,
                         ::testing::Values(RewardCase{"Three", 3, 6}, RewardCase{"Thirty", 30, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboTest, HealthBackFromACombodoesNotPassTheMaximum) {
    Begin();
    // Ten below the maximum, so the reward for a multiplier of 10 has to fill the gap and then
    // stop at 100.
    hero->Health.Setup(90.0f, 100.0f);
    auto* regen = SceneObject::Create("Regen")->AddComponent<HPRegenCombo>();
    ComboManager::ComboInfo info;
    info.ComboMultiplier = 10;
    regen->StartEffect(info);
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
}

}  // namespace
