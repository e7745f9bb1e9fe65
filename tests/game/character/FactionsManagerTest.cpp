/*
 * Checks that clearing the player's relations empties both arrays saved in the profile, by storing
 * two elements in each and then looking at the keys that remain.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/character/factions/FactionsManager.h"
#include "game/core/profile/BaseProfile.h"
#include "tests/game/core/profile/ProfileFixture.h"

using Game::Character::CharacterController::FactionsManager;

namespace {

using FactionsManagerTest = Testing::ProfileTest;

TEST_F(FactionsManagerTest, ClearingTheRelationsEmptiesBothSavedArrays) {
    BaseProfile::StoreArray(std::vector<int>{3, 6}, "PlayerRelationsFactions");
    BaseProfile::StoreArray(std::vector<float>{-4.5f, 10.0f}, "PlayerRelationsValues");
    FactionsManager::ClearPlayerRelations();
    for (const char* name : {"PlayerRelationsFactions", "PlayerRelationsValues"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(BaseProfile::ResolveArray<int>(name), std::nullopt);
        // Elements are saved under the array's name plus an index, so the two stored values need
        // both keys gone.
        EXPECT_FALSE(BaseProfile::HasKey(std::string(name) + "0"));
        EXPECT_FALSE(BaseProfile::HasKey(std::string(name) + "1"));
        EXPECT_TRUE(BaseProfile::HasKey(std::string(name) + "Length"));
    }
}

}  // namespace
