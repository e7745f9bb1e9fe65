// A store that can't be written while the game plays: every store of the profile goes on
// without an error reaching the caller (a component's callback, a settings control), and the
// first save after the store is writable again writes everything stored meanwhile.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "game/core/profile/BaseProfile.h"
#include "tests/game/core/profile/ProfileFixture.h"

namespace {

using Engine::LogLevel;
using Engine::Prefs;

class StoreFailureTest : public Testing::ProfileTest {};

TEST_F(StoreFailureTest, StoresGoOnWhileAnotherProgramHoldsTheLockAndAreSavedAfterIt) {
    BaseProfile::StoreValue(100, "MoneyPlayerInfo");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_NO_THROW(BaseProfile::StoreValue(250, "MoneyPlayerInfo"));
    EXPECT_NO_THROW(BaseProfile::SetSoundVolume(0.5f));
    EXPECT_NO_THROW(BaseProfile::StoreArray(std::vector<int32_t>{1, 2}, "PlayerRelationsFactions"));
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("MoneyPlayerInfo", 0), 250);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Can't save the preference store"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    BaseProfile::SetSkipTraining(true);
    prefs.Reopen();
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("MoneyPlayerInfo", 0), 250);
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.5f);
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("PlayerRelationsFactions"),
              (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(BaseProfile::SkipTraining());
}

}  // namespace
