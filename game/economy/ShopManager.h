// The shop of the game scene; so far the owned-item tables (item ID to owned count, one for
// items priced in money and one for items priced in gems), stored in the profile, and the
// clearing of them that the progress reset needs.
#pragma once

#include <map>
#include <string_view>

#include "engine/core/Component.h"

namespace Game::Items {
class GameItem;
}

namespace Game::Shop {

class ShopManager : public Engine::Component {
public:
    static constexpr std::string_view BIKeysArrayName = "BoughtItemsKeys";
    static constexpr std::string_view BIValuesArrayName = "BoughtItemsValues";
    static constexpr std::string_view GemsPrefix = "Gems";

    // The owned-item tables, read from the profile on first use.
    static std::map<int, int> BoughtItemsCoins;
    static std::map<int, int> BoughtItemsGems;

    // Clears the stored IDs of the money table; unless coinsOnly, also those of the gems table
    // and the stored main vehicle. The counts stay stored (they are read only through their
    // IDs) and the tables in memory are not changed.
    static void ClearBI(bool coinsOnly);
    // Replaces both tables by what the profile holds.
    static void LoadBI();
    // Stores both tables, IDs and counts at the same positions.
    static void SaveBI();
    // The owned count in the gems or the money table, 0 when absent.
    static int GetBIValue(int ID, bool inGems);
    // Sets the count in the money table (added when new) and stores the tables at once.
    static void SetBIValue(int ID, int value);
    // Whether the item's ID is in the table of its currency.
    static bool BoughtAlredy(const Game::Items::GameItem* item);
    // The tables are read again on their next use (a new game, a test).
    static void ForgetBI() { loaded = false; }

private:
    static void EnsureLoaded();
    static inline bool loaded = false;
};

}  // namespace Game::Shop
