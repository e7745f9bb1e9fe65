/*
 * Checks how the store profile reads old weapon flags and clears the loadout, by writing raw
 * entries to Prefs or values through BaseProfile and looking at what is left.
 */
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "game/core/profile/BaseProfile.h"
#include "game/economy/PlayerStoreProfile.h"
#include "tests/game/core/profile/ProfileFixture.h"

using Game::Shop::PlayerStoreProfile;

namespace {

using PlayerStoreProfileTest = Testing::ProfileTest;

TEST_F(PlayerStoreProfileTest, OldWeaponFlagsReadWithTheDefaultFalse) {
    struct Case {
        const char* stored;  // null: no entry
        bool owned;
    };
    const Case cases[] = {
        {nullptr, false},
        {R"({"$content":true,"$type":"System.Boolean"})", true},
        {R"({"$content":false,"$type":"System.Boolean"})", false},
        {"garbage", false},
    };
    for (const auto& c : cases) {
        // Reading writes the default back, so the entry of the previous case has to go first.
        // BaseProfile names the same entry without the v1_3_ prefix.
        Engine::Prefs::DeleteKey("v1_3_Railgun");
        if (c.stored) Engine::Prefs::SetString("v1_3_Railgun", c.stored);
        EXPECT_EQ(PlayerStoreProfile::GetOldWeapon("Railgun"), c.owned) << c.stored;
        EXPECT_TRUE(BaseProfile::HasKey("Railgun")) << "the default is written";
    }
}

TEST_F(PlayerStoreProfileTest, ClearingTheLoadoutRemovesOnlyItsStoredValue) {
    // Its name begins with the cleared key, so it would be lost if clearing went by prefix.
    BaseProfile::StoreValue(std::string("kept"), "LoadoutNotes");
    BaseProfile::StoreValue(1, "Loadout");
    PlayerStoreProfile::ClearLoadout();
    EXPECT_FALSE(BaseProfile::HasKey("Loadout"));
    EXPECT_TRUE(BaseProfile::HasKey("LoadoutNotes"));
}

}  // namespace
