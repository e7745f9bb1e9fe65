// Faults of the store under the profile: a store that can't be written while the game plays,
// and stored values no owner can use.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "game/core/profile/BaseProfile.h"
#include "game/core/sound/SoundManager.h"
#include "tests/game/core/profile/ProfileFixture.h"

namespace {

using Engine::LogLevel;
using Engine::Prefs;

class StoreFaultsTest : public Testing::ProfileTest {};

// Every store of the profile goes on without an error reaching the caller (a component's
// callback, a settings control), and the first save after the store is writable again writes
// everything stored meanwhile.
TEST_F(StoreFaultsTest, StoresGoOnWhileAnotherProgramHoldsTheLockAndAreSavedAfterIt) {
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

// A stored volume that is not a finite number (or one too large for the single the game plays
// it as) reads as the default, through the sound settings too, and the default is stored back.
TEST_F(StoreFaultsTest, AVolumeThatIsNotAFiniteNumberReadsAsTheDefault) {
    struct Case {
        const char* name;
        const char* stored;
        float expected;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"SoundVolume", R"({"$content":NaN,"$type":"System.Double"})", 1.0f,
         R"({"$content":1.0,"$type":"System.Double"})"},
        {"SoundVolume", R"({"$content":-Infinity,"$type":"System.Double"})", 1.0f,
         R"({"$content":1.0,"$type":"System.Double"})"},
        {"SoundVolume", R"({"$content":1e300,"$type":"System.Double"})", 1.0f,
         R"({"$content":1.0,"$type":"System.Double"})"},
        {"MusicVolume", R"({"$content":NaN,"$type":"System.Single"})", 1.0f,
         R"({"$content":1.0,"$type":"System.Single"})"},
        {"MusicVolume", R"({"$content":Infinity,"$type":"System.Double"})", 1.0f,
         R"({"$content":1.0,"$type":"System.Single"})"},
        {"MusicVolume", R"({"$content":0.25,"$type":"System.Single"})", 0.25f,
         R"({"$content":0.25,"$type":"System.Single"})"},
    };
    // The sound settings are made afresh for each case and dropped after the test.
    struct DropSoundSettings {
        ~DropSoundSettings() { Game::Managers::SoundManager::DropInstance(); }
    } drop;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.stored);
        const std::string key = std::string(BaseProfile::SerializationPrefix) + c.name;
        Prefs::SetString(key, c.stored);
        Game::Managers::SoundManager::DropInstance();
        const Game::Managers::SoundManager& sound = Game::Managers::SoundManager::instance();
        const bool music = std::string(c.name) == "MusicVolume";
        EXPECT_EQ(music ? sound.GetMusicValue() : sound.GetSoundValue(), c.expected);
        EXPECT_EQ(Prefs::GetString(key), c.storedAfter);
    }
}

}  // namespace
