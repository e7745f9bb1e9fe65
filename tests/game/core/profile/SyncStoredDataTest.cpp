/*
 * Checks how SyncStoredData converts the progress an earlier version stored, and that it does so
 * only once. Start writes an installation into the preference store, creates the components and
 * runs one frame, in which the migration happens. The parameterized test then reads the store
 * again from disk and compares it with the expected outcome. The other tests cover a second start
 * and a component that is switched off.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/core/profile/SyncStoredData.h"
#include "tests/game/core/profile/ProfileFixture.h"

using namespace Engine;
using Game::Character::PlayerInfoManager;

namespace {

struct Installed {
    std::optional<std::string> version;  // none: no "VersionKey" entry
    int money;
    int experience;
    int upgradePoints;
    // Counts from the front of the weapon list in Start, which has three names, so the value must
    // stay within 0 to 3.
    int oldWeapons;
};

struct Outcome {
    int money;
    int experience;
    int upgradePoints;
    // True when entries outside the converted ones must be gone; upgrade points survive even then.
    bool wiped;
    const char* debug;
};

class SyncStoredDataTest : public Testing::ProfileWorldTest {
protected:
    SceneObject* panel = nullptr;

    // An installation as an older version left it, then the menu starts with the migration.
    SyncStoredData* Start(const Installed& in, bool work = true) {
        BaseProfile::StoreValue(in.money, "MoneyPlayerInfo");
        BaseProfile::StoreValue(in.experience, "ExperiencePlayerInfo");
        BaseProfile::StoreValue(in.upgradePoints, "UpgradePointsPlayerInfo");
        const char* weapons[] = {"Glock", "Ak74", "Minigun"};
        for (int i = 0; i < in.oldWeapons; ++i) BaseProfile::StoreValue(true, weapons[i]);
        // Nothing converts this entry, so whether it is still there afterwards tells a wipe from
        // an untouched store.
        BaseProfile::StoreValue(2, "Health");
        if (in.version) Prefs::SetString(SyncStoredData::VersionKeyHesh, *in.version);
        Prefs::Save();

        SceneObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        panel = SceneObject::Create("Panel");
        auto* sync = SceneObject::Create("Sync")->AddComponent<SyncStoredData>();
        // The fields are set after AddComponent but before the next frame, because the component
        // reads them when it starts there.
        sync->work = work;
        sync->VersionKey = "2";
        sync->MoneyExchangeRate = 0.5f;
        sync->ExpExchangeRate = 0.25f;
        sync->Panel = panel;
        Frames(1);  // Start
        return sync;
    }
};

struct MigrationCase {
    const char* what;
    Installed in;
    Outcome out;
};

// Experience is converted at rate 0.25, so 100 becomes 25 and 10 gives 2.5, which is stored as 2.
// One old weapon alone counts as 3000 money and yields 1500, even with no money stored.
const MigrationCase migrationCases[] = {
    // 1000 money and two old weapons at rate 0.5: (1000 + 2 x 3000) x 0.5.
    {"OldData",
     {std::nullopt, 1000, 100, 4, 2},
     {3500, 25, 4, true, "old money 7000, new money 3500 \n old exp 100, new exp 25"}},
    {"AnotherVersion",
     {"1", 0, 10, 0, 0},
     {0, 2, 0, true, "old money 0, new money 0 \n old exp 10, new exp 2"}},
    {"OldWeaponsOnly",
     {std::nullopt, 0, 0, 0, 1},
     {1500, 0, 0, true, "old money 3000, new money 1500 \n old exp 0, new exp 0"}},
    {"ActualVersion",
     {"2", 1000, 100, 4, 2},
     {1000, 100, 4, false, "User already have version actual key"}},
    // Nothing to convert: marked at once, nothing wiped.
    {"NewPlayer", {std::nullopt, 0, 0, 3, 0}, {0, 0, 3, false, ""}},
    {"EmptyOlderVersion", {"1", 0, 0, 0, 0}, {0, 0, 0, false, ""}},
};

void PrintTo(const MigrationCase& c, std::ostream* os) {
    *os << c.what;
}

class MigrationTest : public SyncStoredDataTest,
                      public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(MigrationTest, ConvertsTheOldProgressOnceAndMarksTheInstallation) {
    const MigrationCase& c = GetParam();
    SyncStoredData* sync = Start(c.in);
    // Reopening drops whatever was not saved, so the checks below fail if the migration changed
    // the entries only in memory.
    prefs.Reopen();  // what reached the disk
    EXPECT_EQ(BaseProfile::GetValue<int>("MoneyPlayerInfo"), c.out.money);
    EXPECT_EQ(BaseProfile::GetValue<int>("ExperiencePlayerInfo"), c.out.experience);
    EXPECT_EQ(BaseProfile::GetValue<int>("UpgradePointsPlayerInfo"), c.out.upgradePoints);
    EXPECT_EQ(PlayerInfoManager::Money(), c.out.money);
    EXPECT_EQ(Prefs::GetString(SyncStoredData::VersionKeyHesh), "2");
    EXPECT_EQ(BaseProfile::HasKey("Health"), !c.out.wiped);
    if (c.out.wiped) {
        EXPECT_FALSE(BaseProfile::HasKey("Glock"));
    } else {
        // A weapon that was never stored reads as false, so this also holds for the cases without
        // old weapons.
        EXPECT_EQ(BaseProfile::GetValue<bool>("Glock"), c.in.oldWeapons > 0);
    }
    EXPECT_EQ(sync->debug, c.out.debug);

    EXPECT_TRUE(panel->ActiveSelf());
    world.RunSeconds(5.1f);
    EXPECT_FALSE(panel->ActiveSelf()) << "the panel goes 5 s later";
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits. The slashes that gtest adds around it are replaced by FreshPrefs before it names the
// directory.
INSTANTIATE_TEST_SUITE_P(Installations, MigrationTest, ::testing::ValuesIn(migrationCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SyncStoredDataTest, EarningsAfterTheFirstStartAreNeverWiped) {
    Start({std::nullopt, 0, 0, 0, 0});
    PlayerInfoManager::SetMoney(400);
    BaseProfile::StoreValue(1, "Health");
    // A second component in the same world plays the next start: it finds the version the first
    // one stored and must leave the new earnings alone.
    auto* again = SceneObject::Create("Sync2")->AddComponent<SyncStoredData>();
    again->work = true;
    again->VersionKey = "2";
    Frames(1);
    EXPECT_EQ(PlayerInfoManager::Money(), 400);
    EXPECT_TRUE(BaseProfile::HasKey("Health"));
    EXPECT_EQ(again->debug, "User already have version actual key");
}

TEST_F(SyncStoredDataTest, DoesNothingWhenSwitchedOff) {
    SyncStoredData* sync = Start({std::nullopt, 1000, 0, 0, 0}, false);
    EXPECT_FALSE(Prefs::HasKey(SyncStoredData::VersionKeyHesh));
    EXPECT_EQ(PlayerInfoManager::Money(), 1000);
    EXPECT_TRUE(sync->debug.empty());
    // Six seconds is past the five after which a working component hides the panel.
    World::Current().RunSeconds(6.0f);
    EXPECT_TRUE(panel->ActiveSelf());
}

}  // namespace
