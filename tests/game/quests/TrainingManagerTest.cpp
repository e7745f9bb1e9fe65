/*
 * Stores completed training steps in the profile, clears them through TrainingManager and checks
 * that element keys, length and resolved array show nothing left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/profile/BaseProfile.h"
#include "game/quests/TrainingManager.h"
#include "tests/game/core/profile/ProfileFixture.h"

using Game::GlobalComponent::Training::TrainingManager;

namespace {

using TrainingManagerTest = Testing::ProfileTest;

TEST_F(TrainingManagerTest, ClearingForgetsEveryStoredCompletedStep) {
    // Three stores, one a repeat, against the three indexed keys checked below.
    for (const char* step : {"Jump", "Fly", "Jump"})
        BaseProfile::StoreLastElementOfArray(std::string(step), "CompletedTrainingsArray");
    TrainingManager::ClearCompletedTrainingsInfo();
    for (const char* key :
         {"CompletedTrainingsArray0", "CompletedTrainingsArray1", "CompletedTrainingsArray2"})
        EXPECT_FALSE(BaseProfile::HasKey(key)) << key;
    EXPECT_EQ(BaseProfile::GetValue<int>("CompletedTrainingsArrayLength"), 0);
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("CompletedTrainingsArray"), std::nullopt);

    // Clearing again with nothing stored must leave the length at zero.
    TrainingManager::ClearCompletedTrainingsInfo();
    EXPECT_EQ(BaseProfile::GetValue<int>("CompletedTrainingsArrayLength"), 0);
}

}  // namespace
