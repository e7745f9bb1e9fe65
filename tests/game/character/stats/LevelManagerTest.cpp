// The experience curve: thresholds per level, level-ups in one go, the VIP bonus and the
// level-gained event.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "game/quests/Achievement.h"
#include "tests/game/character/CombatFixture.h"

namespace {

using Game::Character::PlayerInfoManager;

// Keeps every level number passed to GetLevelEvent in order, so a test can compare the whole
// sequence and not just the last one.
struct LevelLog : Game::GlobalComponent::Qwest::Achievement {
    std::vector<int> levels;
    void GetLevelEvent(int level) override { levels.push_back(level); }
};

class LevelManagerTest : public Testing::CombatTest {};

TEST_F(LevelManagerTest, ThresholdsGrowByATenthTruncatedEachLevel) {
    struct Case {
        int level, threshold;
    };
    // Each step truncates before the next one multiplies, so the loss adds up: 1464 gives 1610,
    // 1771, 1948, 2142, 2356 and then 2591 at level 10, where growth without truncation would give
    // 2593.
    for (const Case c : {Case{1, 1100}, Case{2, 1210}, Case{3, 1331}, Case{4, 1464}, Case{5, 1610},
                         Case{10, 2591}, Case{20, 6715}, Case{49, 106443}, Case{50, 117087}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(levels->CalculateExpForLvl(c.level, levels->ExpForFirstLevel), c.threshold);
    }
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(levels->ExpForNextLevel, 1100);
}

TEST_F(LevelManagerTest, OneLargeAmountRaisesSeveralLevels) {
    // This local hides the message log of the same name that other tests query.
    auto* log = Engine::SceneObject::Create("Achievements")->AddComponent<LevelLog>();
    hub->activeAchievements.emplace_back(log);
    int levelUps = 0;
    levels->OnLevelUpAction.Add(Engine::Callback<>(levels, [&] { ++levelUps; }));
    // 5000 pays 1100, 1210 and 1331 in turn and leaves 1359, short of the 1464 asked at level 4.
    // Each threshold passed gives one point, one callback and one event with the level just
    // reached.
    levels->AddExperience(5000, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 4);
    EXPECT_EQ(PlayerInfoManager::Experience(), 1359);
    EXPECT_EQ(levels->ExpForNextLevel, 1464);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 3);
    EXPECT_EQ(levelUps, 3);
    EXPECT_EQ(log->levels, (std::vector<int>{2, 3, 4}));
}

TEST_F(LevelManagerTest, TheVipBonusCountsOnceNotOnTheLeftover) {
    PlayerInfoManager::SetVipLevel(2);
    // 1400 less the threshold of 1100 leaves 300; a bonus applied again to that leftover would
    // make it 420.
    levels->AddExperience(1000, true);  // 1400
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    EXPECT_EQ(PlayerInfoManager::Experience(), 300);
    levels->AddExperience(500, false);
    EXPECT_EQ(PlayerInfoManager::Experience(), 800);
}

TEST_F(LevelManagerTest, AThresholdOfZeroStopsInsteadOfLevellingForEver) {
    // Any amount meets a zero threshold, and subtracting it leaves the amount unchanged, so the
    // loop cannot end by itself.
    levels->ExpForNextLevel = 0;
    levels->AddExperience(10, false);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "experience for a level"), 1);
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
}

TEST_F(LevelManagerTest, AmountsNearTheTopOfTheirRangeClampInsteadOfWrapping) {
    PlayerInfoManager::SetLevel(50);
    levels->ExpForNextLevel = levels->CalculateExpForLvl(50, levels->ExpForFirstLevel);
    PlayerInfoManager::SetExperience(117000);
    // With 117000 already held, this sum passes the int64_t maximum. The result must still lie
    // from 0 to just below the threshold of 117087.
    levels->AddExperience(std::numeric_limits<int64_t>::max() - 10, true);
    EXPECT_GE(PlayerInfoManager::Experience(), 0);
    EXPECT_LT(PlayerInfoManager::Experience(), levels->ExpForNextLevel);
    EXPECT_EQ(PlayerInfoManager::Level(), 50);
    levels->AddExperience(std::numeric_limits<int64_t>::min() + 10, false);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    // A curve far past the last level stays at the largest threshold.
    EXPECT_EQ(levels->CalculateExpForLvl(1000, levels->ExpForFirstLevel),
              std::numeric_limits<int>::max());
}

}  // namespace
