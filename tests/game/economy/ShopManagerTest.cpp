/*
 * Stores bought items for coins and for gems as parallel arrays of IDs and counts, runs
 * ShopManager::ClearBI, and checks which of the arrays and the main vehicle survive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/profile/BaseProfile.h"
#include "game/economy/ShopManager.h"
#include "tests/game/core/profile/ProfileFixture.h"

using Game::Shop::ShopManager;

namespace {

using ShopManagerTest = Testing::ProfileTest;

// One call of ClearBI: gemsKept covers the gem purchases and the main vehicle alike.
struct ClearCase {
    bool coinsOnly;
    bool gemsKept;
};

TEST_F(ShopManagerTest, ClearingTheBoughtItemsKeepsGemPurchasesOnlyForCoins) {
    for (const ClearCase c : {ClearCase{true, true}, ClearCase{false, false}}) {
        SCOPED_TRACE(c.coinsOnly);
        // Written anew in each pass, since the pass before has removed some of it.
        BaseProfile::StoreArray(std::vector<int>{10, 11}, "BoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{1, 3}, "BoughtItemsValues");
        BaseProfile::StoreArray(std::vector<int>{20}, "GemsBoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{1}, "GemsBoughtItemsValues");
        BaseProfile::StoreValue(12, "MainVehicle");

        ShopManager::ClearBI(c.coinsOnly);
        EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), std::nullopt);
        // The entry of the second element has to go along with the array itself.
        EXPECT_FALSE(BaseProfile::HasKey("BoughtItemsKeys1"));
        EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), (std::vector<int>{1, 3}))
            << "counts are read only through their IDs";
        EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsKeys").has_value(), c.gemsKept);
        EXPECT_EQ(BaseProfile::HasKey("MainVehicle"), c.gemsKept);
        // As with the coin counts, the gem counts stay even when their IDs are cleared.
        EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsValues"), std::vector<int>{1});
    }
}

}  // namespace
