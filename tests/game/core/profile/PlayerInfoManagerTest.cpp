/*
 * Checks how PlayerInfoManager holds the player's numbers in memory, limits them, and decides when
 * they go to the profile. Tests create a manager, change values through it and compare
 * GetInfoValue, the value in memory, with StoredInt, the value in BaseProfile; the two may differ
 * on purpose. Small gains wait in memory until a threshold, a decrease, a scene unload, a pause or
 * a quit stores them. The static accessors work on the current instance, so a manager has to exist
 * before they are used.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/storage/Prefs.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/core/util/GameException.h"
#include "tests/game/core/profile/ProfileFixture.h"

using namespace Engine;
using Game::Character::PlayerInfoManager;
using T = PlayerInfoType;

namespace {

class PlayerInfoManagerTest : public Testing::ProfileWorldTest {
protected:
    void SetUp() override {
        // The scene names that the tests below load: "Menu" and "Game" as single scenes,
        // "ShopRoom" on top of another one.
        for (const char* name : {"Menu", "Game", "ShopRoom"}) SceneManager::RegisterScene(name, {});
    }
    // The manager loads its values while it is being created, so entries a test wants it to find
    // must be stored before this call.
    static PlayerInfoManager* Make() {
        return SceneObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
    }
    // A frame is run after the request so that the effects of loading and unloading are in place
    // when the test goes on.
    static void Load(const char* scene, LoadSceneMode mode = LoadSceneMode::Single) {
        SceneManager::LoadScene(scene, mode);
        World::Current().RunFrames(1);
    }
    // Reads without a default so that the check itself writes nothing. A missing or unreadable
    // entry shows as -999, which no test here expects as a value.
    static int StoredInt(T type) {
        return BaseProfile::ResolveValueWitoutDefault<int>(PlayerInfoManager::StoredName(type))
            .value_or(-999);
    }
};

// Limits apply to the value in memory and leave the entry alone: a stored level of 60 is used as
// 50, yet the profile still says 60. Entries that did not exist are written with their defaults.
TEST_F(PlayerInfoManagerTest, LoadingWritesTheDefaultsAndClampsStoredValues) {
    BaseProfile::StoreValue(60, "LvLPlayerInfo");
    BaseProfile::StoreValue(-5, "MoneyPlayerInfo");
    BaseProfile::StoreValue(-2000000, "TotalSpentMoneyPlayerInfo");
    PlayerInfoManager* m = Make();
    ASSERT_EQ(PlayerInfoManager::Instance(), m);

    // Keeps the value in memory apart from the one in the profile, since the two differ for
    // clamped entries.
    struct Case {
        T type;
        int value;
        int stored;
        int max;
    };
    const Case cases[] = {
        {T::Money, 0, -5, PlayerInfoManager::MoneyMaxValue},
        {T::Gems, 0, 0, 1000000},
        {T::Experience, 0, 0, 1000000},
        {T::LvL, 50, 60, 50},
        {T::VipLvL, 0, 0, 10},
        {T::UpgradePoints, 0, 0, 1000000},
        {T::AllReceivedGems, 0, 0, 1000000},
        {T::TotalReceivedMoney, 0, 0, 1000000},
        {T::TotalSpentMoney, -1000000, -2000000, 1000000},
        {T::TotalTimeInGame, 0, 0, 1000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PlayerInfoManager::StoredName(c.type));
        EXPECT_EQ(m->GetInfoValue(c.type), c.value);
        EXPECT_EQ(StoredInt(c.type), c.stored) << "loading clamps without storing";
        EXPECT_EQ(m->GetMaxValue(c.type), c.max);
    }
    BaseProfile::ClearValue("LvLPlayerInfo");
    // Loads again on the same manager. With its entry cleared, the level falls back to 1, and that
    // default is stored.
    m->InitInfoDictionary();
    EXPECT_EQ(PlayerInfoManager::Level(), 1) << "level starts at 1";
    EXPECT_EQ(StoredInt(T::LvL), 1);
}

// A stored number too large for its kind reads as its bound, as a level above 50 reads as 50:
// never as 0.
TEST_F(PlayerInfoManagerTest, AStoredNumberTooLargeForItsKindReadsAsItsBound) {
    // 99999999999 does not fit an int, and a plain int read of the profile would give nothing for
    // it. The manager has to turn it into the money limit, since falling back to the default would
    // wipe out a rich player's money.
    BaseProfile::StoreValue(int64_t{99999999999}, "MoneyPlayerInfo");
    BaseProfile::StoreValue(-1e30, "GemsPlayerInfo");
    PlayerInfoManager* m = Make();
    EXPECT_EQ(m->GetInfoValue(T::Money), PlayerInfoManager::MoneyMaxValue);
    EXPECT_EQ(m->GetInfoValue(T::Gems), 0);
}

// One change: the VIP level and start value set beforehand, the amount, and whether the bonus
// applies. The last field is the change after the bonus but before the value is limited, so it can
// be larger than the real difference.
struct ChangeCase {
    int vip;
    T type;
    int start;
    int amount;
    bool useVip;
    int expected;
    int lastChange;
};

TEST_F(PlayerInfoManagerTest, ChangesTakeTheVipBonusAndStayInTheirLimits) {
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr int moneyMax = PlayerInfoManager::MoneyMaxValue;
    // The bonus per VIP level is 10 percent for money and 20 for experience: at level 3, 100
    // becomes 130 or 160. Gems and the spent total get none. Losses grow as well, so -100 turns
    // into -130 and 1000 into 870. Fractions are dropped: 123456789 at level 1 would be
    // 135802467.9 and counts as 135802467. A doubled 2000000000 exceeds an int and is held at the
    // int maximum.
    const ChangeCase cases[] = {
        {3, T::Money, 0, 100, true, 130, 130},
        {0, T::Money, 0, 100, true, 100, 100},
        {3, T::Money, 0, 100, false, 100, 100},
        {3, T::Experience, 0, 100, true, 160, 160},
        {10, T::Money, 0, 7, true, 14, 14},
        {3, T::Money, 1000, -100, true, 870, -130},
        {2, T::Gems, 0, 10, true, 10, 10},
        {5, T::TotalSpentMoney, 0, 100, true, 100, 100},
        {3, T::Money, 0, -50, false, 0, -50},
        // Large amounts lose no units to single precision.
        {0, T::Money, 0, 16777217, true, 16777217, 16777217},
        {1, T::Money, 0, 123456789, true, 135802467, 135802467},
        // Near the limits the sum is taken in 64 bits, then clamped.
        {0, T::Money, moneyMax - 1, 10000000, false, moneyMax, 10000000},
        {0, T::Money, moneyMax, intMax, false, moneyMax, intMax},
        {10, T::Money, 0, 2000000000, true, moneyMax, intMax},
        {0, T::Money, 5, intMin, false, 0, intMin},
        {10, T::Money, 5, intMin, true, 0, intMin},
        {0, T::TotalSpentMoney, -999999, intMin, false, -1000000, intMin},
    };
    PlayerInfoManager* m = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "vip " << c.vip << " amount " << c.amount);
        // The VIP level comes first because the change reads it. The start value goes through
        // SetInfoValue, which adds no bonus and so sets exactly the number in the row.
        m->SetInfoValue(T::VipLvL, c.vip);
        m->SetInfoValue(c.type, c.start);
        m->ChangeInfoValue(c.type, c.amount, c.useVip);
        EXPECT_EQ(m->GetInfoValue(c.type), c.expected);
        EXPECT_EQ(m->InfoItems.at(c.type).lastValueChange, c.lastChange);
    }
    m->SetInfoValue(T::VipLvL, 10);
    EXPECT_EQ(m->GetVipMult(T::Experience), 200.0f) << "VIP 10 x factor 20";
}

TEST_F(PlayerInfoManagerTest, SettingAValueClampsItWithoutBonus) {
    PlayerInfoManager* m = Make();
    // At VIP 10 a bonus would double money, so the row that sets 500 and expects 500 would show
    // one at once.
    m->SetInfoValue(T::VipLvL, 10);
    struct Case {
        T type;
        int value;
        int expected;
    };
    const Case cases[] = {
        {T::LvL, 60, 50},
        {T::LvL, 0, 1},
        {T::VipLvL, 11, 10},
        {T::Money, 500, 500},
        {T::Money, std::numeric_limits<int>::max(), PlayerInfoManager::MoneyMaxValue},
        {T::Money, std::numeric_limits<int>::min(), 0},
        {T::TotalSpentMoney, std::numeric_limits<int>::min(), -1000000},
    };
    for (const auto& c : cases) {
        m->SetInfoValue(c.type, c.value);
        EXPECT_EQ(m->GetInfoValue(c.type), c.expected) << c.value;
    }
    PlayerInfoManager::SetExperience(5);
    EXPECT_EQ(PlayerInfoManager::Experience(), 5);
    // The total already stands at its minimum of -1000000 from the last row, so further spending
    // must leave it there.
    m->AddSpendMoney(-300);
    m->AddSpendMoney(-300);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -1000000) << "already at its minimum";
}

// The threshold applies to the gain not yet stored, not to a single change: 999 and then 1 add up
// to 1000 and are saved together. Gems have a threshold of 1, so no gain of theirs waits.
TEST_F(PlayerInfoManagerTest, GainsAreStoredWhenTheyReachTheThreshold) {
    PlayerInfoManager* m = Make();
    m->ChangeInfoValue(T::Money, 999, false);
    EXPECT_EQ(StoredInt(T::Money), 0) << "999 is below the threshold of 1000";
    m->ChangeInfoValue(T::Money, 1, false);
    EXPECT_EQ(StoredInt(T::Money), 1000);
    m->ChangeInfoValue(T::Experience, 1500, false);
    EXPECT_EQ(StoredInt(T::Experience), 1500);
    m->ChangeInfoValue(T::Gems, 1, false);
    EXPECT_EQ(StoredInt(T::Gems), 1) << "gems store every gain";
    prefs.Reopen();
    EXPECT_EQ(StoredInt(T::Money), 1000) << "on disk at once";
}

// A purchase stores the item at once; the money it cost must be stored as promptly, or a crash
// right after the purchase would keep both.
TEST_F(PlayerInfoManagerTest, ADecreaseIsStoredAtOnce) {
    PlayerInfoManager* m = Make();
    m->ChangeInfoValue(T::Money, 1500, false);
    ASSERT_EQ(StoredInt(T::Money), 1500);
    m->ChangeInfoValue(T::Money, 600, false);  // unsaved gain: 2100, stored 1500
    // The loss stores the current value, not just the loss: 1500 stored plus 600 unsaved minus 300
    // gives 1800. The pending gain is saved along with it.
    m->ChangeInfoValue(T::Money, -300, false);
    prefs.Reopen();  // the crash
    EXPECT_EQ(StoredInt(T::Money), 1800);

    // The same rule must hold on the other ways to lower a value: a static setter, AddSpendMoney,
    // which moves its total below zero, and a plain change of the upgrade points.
    m->SetInfoValue(T::Gems, 40);
    PlayerInfoManager::SetGems(25);
    m->AddSpendMoney(-250);
    m->SetInfoValue(T::UpgradePoints, 3);
    m->ChangeInfoValue(T::UpgradePoints, -1, false);
    prefs.Reopen();
    EXPECT_EQ(StoredInt(T::Gems), 25);
    EXPECT_EQ(StoredInt(T::TotalSpentMoney), -250);
    EXPECT_EQ(StoredInt(T::UpgradePoints), 2);
}

TEST_F(PlayerInfoManagerTest, ListenersHearTheNewValueInOrder) {
    PlayerInfoManager* m = Make();
    std::vector<std::string> heard;
    m->AddOnValueChangedEvent(T::Money, [&](int v) { heard.push_back("a" + std::to_string(v)); });
    // An empty callback is registered between two real ones. It must be passed over without a
    // failure and without cutting off the listener after it.
    m->AddOnValueChangedEvent(T::Money, Callback<int>());
    m->AddOnValueChangedEvent(T::Money, [&](int v) { heard.push_back("b" + std::to_string(v)); });
    m->ChangeInfoValue(T::Money, 40, false);
    // Setting a value notifies as changing it does, and listeners get the limited value: -10 is
    // reported as 0.
    m->SetInfoValue(T::Money, -10);
    EXPECT_EQ(heard, (std::vector<std::string>{"a40", "b40", "a0", "b0"}));
}

TEST_F(PlayerInfoManagerTest, GameScenesCountReceivedGemsAndMoney) {
    PlayerInfoManager* m = Make();
    // Loaded after the manager exists, since the load of a game scene is what attaches the
    // listeners that count received gems and money.
    Load("Menu");
    struct Step {
        T type;
        int amount;
        int allGems;
        int receivedMoney;
    };
    // Only gains count: 5 gems and then -3 leave the received total at 5, and 2 more make it 7.
    // Likewise, the loss of 50 money leaves the received 200 as it is.
    const Step steps[] = {
        {T::Gems, 5, 5, 0},      {T::Gems, -3, 5, 0},   {T::Money, 200, 5, 200},
        {T::Money, -50, 5, 200}, {T::Money, 0, 5, 200}, {T::Gems, 2, 7, 200},
    };
    for (const auto& s : steps) {
        m->ChangeInfoValue(s.type, s.amount, false);
        EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), s.allGems);
        EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), s.receivedMoney);
    }
    EXPECT_EQ(StoredInt(T::AllReceivedGems), 7);

    Load("ShopRoom", LoadSceneMode::Additive);
    // If the additive load had attached the counting listeners a second time, this one gem would
    // count twice and give 9.
    m->ChangeInfoValue(T::Gems, 1, false);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 8) << "an additive room adds no listeners";
}

TEST_F(PlayerInfoManagerTest, LivesAcrossScenesAndSavesWhenAGameSceneUnloads) {
    Load("Menu");
    PlayerInfoManager* m = Make();
    int heard = 0;
    m->AddOnValueChangedEvent(T::Experience, [&](int) { ++heard; });
    // A gain of 10 is far below the threshold, so it stays in memory and the save further down
    // must come from the scene change.
    m->ChangeInfoValue(T::Experience, 10, false);
    ASSERT_EQ(StoredInt(T::Experience), 0);

    Load("Game");
    ASSERT_EQ(PlayerInfoManager::Instance(), m) << "it survived the load";
    EXPECT_EQ(StoredInt(T::Experience), 10) << "the menu's unload saved every value";
    m->ChangeInfoValue(T::Experience, 10, false);
    EXPECT_EQ(heard, 1) << "listeners of the old scene are gone";
    m->ChangeInfoValue(T::Money, 30, false);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 30) << "the game scene listens again";

    // A second manager on an object with the same name. It removes itself, and the frame that
    // follows lets this take effect before the lookup by name.
    PlayerInfoManager* second = Make();
    Frames(1);
    EXPECT_EQ(PlayerInfoManager::Instance(), m);
    EXPECT_EQ(SceneObject::Find("PlayerInfo")->GetComponent<PlayerInfoManager>(), m)
        << "the second one destroyed its own object";
    (void)second;

    // The gains of 20, 7 and 3 on top of 30 are all too small to be stored by themselves, so the
    // stored 50, 57 and 60 show that the pause, the quit and the unload each saved.
    m->ChangeInfoValue(T::Money, 20, false);
    World::Current().SetApplicationPaused(true);
    EXPECT_EQ(StoredInt(T::Money), 50) << "saved on pause";
    m->ChangeInfoValue(T::Money, 7, false);
    World::Current().SendApplicationQuit();
    EXPECT_EQ(StoredInt(T::Money), 57) << "saved on quit";
    m->ChangeInfoValue(T::Money, 3, false);
    Load("Menu");
    EXPECT_EQ(StoredInt(T::Money), 60) << "saved when the game scene unloads";
}

TEST_F(PlayerInfoManagerTest, ClearingKeepsTheTotalsAndGivesBackEveryGemEverReceived) {
    PlayerInfoManager* m = Make();
    Load("Menu");
    // Leaves 2 gems in hand but 12 received. The clear must therefore raise the gems to 12, which
    // gives back the 10 that were spent.
    m->ChangeInfoValue(T::Gems, 12, false);
    m->ChangeInfoValue(T::Gems, -10, false);
    m->ChangeInfoValue(T::Money, 5000, false);
    m->SetInfoValue(T::LvL, 7);
    m->SetInfoValue(T::Experience, 3000);
    m->SetInfoValue(T::VipLvL, 2);
    m->SetInfoValue(T::UpgradePoints, 4);
    m->AddSpendMoney(-100);
    m->SetInfoValue(T::TotalTimeInGame, 99);

    // Progress values return to their defaults while the received, spent and time totals stay, so
    // the list below mixes both kinds.
    PlayerInfoManager::ClearPlayerInfo();
    struct Case {
        T type;
        int value;
    };
    const Case cases[] = {
        {T::Gems, 12},
        {T::Money, 0},
        {T::LvL, 1},
        {T::Experience, 0},
        {T::VipLvL, 0},
        {T::UpgradePoints, 0},
        {T::AllReceivedGems, 12},
        {T::TotalReceivedMoney, 5000},
        {T::TotalSpentMoney, -100},
        {T::TotalTimeInGame, 99},
    };
    // The manager's memory is not affected by reopening, so the paired checks show that the clear
    // changed both the live values and the ones on disk.
    prefs.Reopen();
    for (const auto& c : cases) {
        EXPECT_EQ(m->GetInfoValue(c.type), c.value) << PlayerInfoManager::StoredName(c.type);
        EXPECT_EQ(StoredInt(c.type), c.value) << PlayerInfoManager::StoredName(c.type);
    }
}

// Without a manager, Instance() returns null and a static accessor throws. Code that may run
// before the manager exists should test Instance() first.
TEST_F(PlayerInfoManagerTest, ValuesNeedAnInstance) {
    EXPECT_EQ(PlayerInfoManager::Instance(), nullptr);
    EXPECT_THROW(PlayerInfoManager::Money(), Game::GameException);
}

}  // namespace
