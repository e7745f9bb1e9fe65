// Stored upgrade levels and the values they give, the upgrade screen's level gate, spending a
// point on a stat, and the skins' bonuses.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/character/stats/StatsManager.h"
#include "game/character/stats/UpgradeElement.h"
#include "game/character/stats/UpgradeManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/BaseProfile.h"
#include "tests/game/character/CombatFixture.h"
#include "tests/game/character/PlayerFixture.h"

namespace {

using Game::Character::PlayerInfoManager;
using Game::Character::Stats::StatsManager;
using Game::Character::Stats::StatsMas;
using Game::Character::Stats::UpgradeElement;
using Game::Character::Stats::UpgradeManager;

// Turns debug output on for one scope. ShowDebugs is static and outlives the test, so the
// destructor puts the earlier value back even when an assertion leaves the test early.
struct DebugOutput {
    // Read before the constructor body runs, so it holds the value from before the change.
    bool saved = Game::Managers::GameManager::ShowDebugs;
    DebugOutput() { Game::Managers::GameManager::ShowDebugs = true; }
    ~DebugOutput() { Game::Managers::GameManager::ShowDebugs = saved; }
};

class UpgradesTest : public Testing::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Engine::SceneObject* screen = Engine::SceneObject::Create("Upgrades");
        upgrades = screen->AddComponent<UpgradeManager>();
        // Indexed by the stat's present level, the entry is the player level needed for the next
        // one: a stat at level 2 needs player level 5 to reach level 3.
        upgrades->LevelPerStatLevel = {1, 3, 5, 8, 12};
        element = Engine::SceneObject::Create("HealthButton")->AddComponent<UpgradeElement>();
        element->stat = StatsList::Health;
        element->ButtonImage = element->GetSceneObject().AddComponent<Engine::Image>();
        auto* bar = Engine::SceneObject::Create("Progress")->AddComponent<Engine::Slider>();
        // There are five upgrade levels, so the slider's value equals the stat level directly.
        bar->SetMaxValue(5.0f);
        element->progressBar = bar;
    }
    // The hero with the upgrade list of the player tests: 100 health and stamina, +20 a level.
    void HeroWithUpgrades() {
        Engine::SceneObject* o = Engine::SceneObject::Create("Hero");
        // The hero stays inactive until his upgrade list is set and the PlayerManager points to
        // him. Only then is he switched on and initialised, so his maxima come from this list.
        o->SetActive(false);
        hero = o->AddComponent<Game::Character::CharacterController::Player>();
        hero->Faction = Faction::Player;
        hero->stats.upgradeValues = Testing::HeroUpgrades();
        Engine::SceneObject::Create("PlayerManager")
            ->AddComponent<Game::Character::CharacterController::PlayerManager>()
            ->Player = hero;
        o->SetActive(true);
        hero->Initialization(true);
    }

    UpgradeManager* upgrades = nullptr;
    UpgradeElement* element = nullptr;
};

TEST_F(UpgradesTest, StoredLevelsOutsideTheLevelsReadAsTheNearestOne) {
    struct Case {
        int stored, level;
    };
    StatsManager stats;
    stats.upgradeValues = Testing::HeroUpgrades();
    // Levels run from 0 to 5. A stored 6 reads as 5 and gives 200 health; a stored -4 reads as 0
    // and gives 100.
    for (const Case c :
         {Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{-4, 0}, Case{6, 5}, Case{2000000000, 5}}) {
        SCOPED_TRACE(c.stored);
        BaseProfile::StoreValue(c.stored, "Health");
        EXPECT_EQ(StatsManager::GetStat(StatsList::Health), c.level);
        // Init has to run again in each case: it takes the stored level into the stats object, and
        // GetPlayerStat then answers from there.
        stats.Init();
        EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Health), 100.0f * (1.0f + 0.2f * c.level));
    }
}

TEST_F(UpgradesTest, AShortListOfValuesReadsItsLastAndAMissingStatReadsZero) {
    StatsMas entry;
    entry.stat = StatsList::Stamina;
    entry.values = {10.0f, 20.0f};
    // Five points against two values would index past the end, so the last value, 20, is used. The
    // -1 below is held at the first value, 10, in the same way.
    entry.SpentPoints = 5;
    EXPECT_FLOAT_EQ(entry.ActualValue(), 20.0f);
    entry.SpentPoints = -1;
    EXPECT_FLOAT_EQ(entry.ActualValue(), 10.0f);
    StatsManager stats;
    stats.upgradeValues.m_Details.push_back(entry);
    // The list holds only Stamina, so the lookup finds no entry.
    EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Telekinesis), 0.0f);
}

TEST_F(UpgradesTest, ThePlayersLevelGatesEachUpgradeLevel) {
    struct Case {
        int playerLevel, statLevel;
        bool allowed;
    };
    // The button's look depends on points as well as on level. One point in hand leaves the level
    // as the only thing that varies in the loop.
    PlayerInfoManager::SetUpgradePoints(1);
    // The pairs sit on both sides of a limit: at stat level 3 the entry is 8, so player level 7 is
    // refused and 8 is allowed.
    for (const Case c :
         {Case{4, 1, true}, Case{4, 2, false}, Case{1, 0, true}, Case{7, 3, false},
          Case{8, 3, true}, Case{12, 4, true}, Case{30, 4, true}, Case{4, 5, false}}) {
        SCOPED_TRACE(testing::Message() << c.playerLevel << " " << c.statLevel);
        PlayerInfoManager::SetLevel(c.playerLevel);
        StatsManager::SaveStat(StatsList::Health, c.statLevel);
        EXPECT_EQ(upgrades->EnoughLevelForStatUping(*element), c.allowed);
        element->UpdateButtonImage();
        EXPECT_FLOAT_EQ(element->ButtonImage->GetColor().a, c.allowed ? 1.0f : 0.3f);
    }
    // Without a point a press does nothing, and the button says so whatever the level.
    PlayerInfoManager::SetUpgradePoints(0);
    element->UpdateButtonImage();
    EXPECT_FLOAT_EQ(element->ButtonImage->GetColor().a, 0.3f);
    upgrades->LevelPerStatLevel.clear();
    PlayerInfoManager::SetLevel(1);
    // With no list there is no gate, even at player level 1 with the stat stored at 5. The check
    // looks at levels only, as the points are still 0 here.
    EXPECT_TRUE(upgrades->EnoughLevelForStatUping(*element));
}

TEST_F(UpgradesTest, APointRaisesTheStatAndRefillsTheHero) {
    HeroWithUpgrades();
    hero->Health.Set(30.0f);
    PlayerInfoManager::SetUpgradePoints(2);
    // One press spends the point, stores the new level, moves the progress bar and updates the
    // hero. The first level gives 100 * 1.2 = 120 health, and the current value rises from 30 to
    // that new maximum.
    element->Upgrade();
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 1);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 1);
    EXPECT_FLOAT_EQ(element->progressBar->Value(), 1.0f);
    EXPECT_FLOAT_EQ(hero->Health.Max, 120.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 120.0f);
}

TEST_F(UpgradesTest, NoPointOrTheTopLevelChangesNothingAndSaysWhy) {
    // The refusals are written as debug output, so the message counts below need it switched on.
    // The object must have a name: a temporary would restore the old value at the end of this
    // line.
    const DebugOutput debug;
    HeroWithUpgrades();
    PlayerInfoManager::SetUpgradePoints(0);
    upgrades->Upgrade(*element);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, UpgradeManager::RefusedMessage), 1);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 0);

    // Player level 20 passes every gate and points are available, so the stat's own top level is
    // the only reason left to refuse. The point count must stay at 3.
    PlayerInfoManager::SetLevel(20);
    PlayerInfoManager::SetUpgradePoints(3);
    StatsManager::SaveStat(StatsList::Health, 5);
    upgrades->Upgrade(*element);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "max lvl for this stat"), 1);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 3);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 5);
}

TEST_F(UpgradesTest, ASkinsBonusMovesTheMaximumWithoutRefilling) {
    HeroWithUpgrades();
    hero->Health.Set(60.0f);
    hero->stats.upgradeValues.GetStatMas(StatsList::Health)->bonusvalue += 10.0f;
    // The bonus takes effect only when the stats are recomputed. Passing false leaves the current
    // health alone: the maximum goes from 100 to 110 while 60 stays 60.
    hero->UpdateStats(false);
    EXPECT_FLOAT_EQ(hero->Health.Max, 110.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 60.0f);
    // Resetting clears the bonus in the list only; the second UpdateStats is what brings the
    // maximum back to 100.
    hero->stats.upgradeValues.ResetBonusValues();
    hero->UpdateStats(false);
    EXPECT_FLOAT_EQ(hero->Health.Max, 100.0f);
}

TEST_F(UpgradesTest, TheSelectedGroupShowsItsOnStateAndTheOthersTheirOffState) {
    using Game::Character::Stats::PanelsList;
    auto make = [](const char* name) { return Engine::SceneObject::Create(name); };
    upgrades->Panels = {{"Hero", PanelsList::Personage, make("HeroOn"), make("HeroOff")},
                        {"Fly", PanelsList::Fly, make("FlyOn"), make("FlyOff")}};
    // SwitchButton selects by the element's panel value, not by position or name. Each group's two
    // objects end in opposite states, so exactly one of each pair is visible.
    element->panel = PanelsList::Fly;
    element->SwitchButton();
    EXPECT_FALSE(upgrades->Panels[0].OnState->ActiveSelf());
    EXPECT_TRUE(upgrades->Panels[0].OffState->ActiveSelf());
    EXPECT_TRUE(upgrades->Panels[1].OnState->ActiveSelf());
    EXPECT_FALSE(upgrades->Panels[1].OffState->ActiveSelf());
}

}  // namespace
