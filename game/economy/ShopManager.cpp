/*
 * Keeps two maps from item ID to owned count and mirrors each in the profile as a pair of parallel
 * arrays, one of IDs and one of counts. The lookups and the setter go through EnsureLoaded, so the
 * profile is read on first need and later questions are answered from memory until the loaded flag
 * is dropped. A change is made in memory first, then both tables are written out whole.
 */
#include "game/economy/ShopManager.h"

#include <string>
#include <vector>

#include "game/core/profile/BaseProfile.h"
#include "game/economy/GameItem.h"

namespace Game::Shop {

std::map<int, int> ShopManager::BoughtItemsCoins;
std::map<int, int> ShopManager::BoughtItemsGems;

namespace {
// The gems table uses the money table's array names with a prefix, so "BoughtItemsKeys" becomes
// "GemsBoughtItemsKeys" and the two tables never share a stored array.
std::string Gems(std::string_view name) {
    return std::string(ShopManager::GemsPrefix) + std::string(name);
}

// A missing array counts as empty, so a fresh profile gives an empty table. Keys {5, 9} with
// values {2} give 5 -> 2 and 9 -> 0; if an ID is stored twice, its later position wins.
void ReadTable(std::map<int, int>& table, std::string_view keysName, std::string_view valuesName) {
    table.clear();
    const std::vector<int> keys =
        BaseProfile::ResolveArray<int>(keysName).value_or(std::vector<int>{});
    const std::vector<int> values =
        BaseProfile::ResolveArray<int>(valuesName).value_or(std::vector<int>{});
    // A values array cut short leaves its last IDs owned with no count rather than misread.
    for (size_t i = 0; i < keys.size(); ++i) table[keys[i]] = i < values.size() ? values[i] : 0;
}

void WriteTable(const std::map<int, int>& table, std::string_view keysName,
                std::string_view valuesName) {
    std::vector<int> keys, values;
    keys.reserve(table.size());
    values.reserve(table.size());
    // One walk fills both arrays, which is what keeps an ID and its count at the same position for
    // ReadTable.
    for (const auto& [id, count] : table) {
        keys.push_back(id);
        values.push_back(count);
    }
    BaseProfile::StoreArray(keys, keysName);
    BaseProfile::StoreArray(values, valuesName);
}
}  // namespace

void ShopManager::ClearBI(bool coinsOnly) {
    BaseProfile::ClearArray(BIKeysArrayName);
    if (coinsOnly) return;
    BaseProfile::ClearValue("MainVehicle");
    BaseProfile::ClearArray(Gems(BIKeysArrayName));
}

void ShopManager::LoadBI() {
    ReadTable(BoughtItemsCoins, BIKeysArrayName, BIValuesArrayName);
    ReadTable(BoughtItemsGems, Gems(BIKeysArrayName), Gems(BIValuesArrayName));
    loaded = true;
}

// Writes whatever is in memory over the stored arrays, so the tables must have been loaded before;
// SetBIValue sees to that through EnsureLoaded.
void ShopManager::SaveBI() {
    // Both tables land together or not at all.
    BaseProfile::Transaction transaction;
    WriteTable(BoughtItemsCoins, BIKeysArrayName, BIValuesArrayName);
    WriteTable(BoughtItemsGems, Gems(BIKeysArrayName), Gems(BIValuesArrayName));
}

void ShopManager::EnsureLoaded() {
    if (!loaded) LoadBI();
}

int ShopManager::GetBIValue(int ID, bool inGems) {
    EnsureLoaded();
    const std::map<int, int>& table = inGems ? BoughtItemsGems : BoughtItemsCoins;
    // Looked up with find, not operator[]: asking about an unowned item must not add an entry,
    // which BoughtAlredy would then take for ownership.
    const auto it = table.find(ID);
    return it == table.end() ? 0 : it->second;
}

void ShopManager::SetBIValue(int ID, int value) {
    EnsureLoaded();
    BoughtItemsCoins[ID] = value;
    SaveBI();
}

bool ShopManager::BoughtAlredy(const Game::Items::GameItem* item) {
    if (!item) return false;
    EnsureLoaded();
    // Any gem price other than zero selects the gems table. The key alone decides, so an item
    // stored with count 0 is still owned.
    return (item->ShopVariables.gemPrice ? BoughtItemsGems : BoughtItemsCoins).contains(item->ID);
}

}  // namespace Game::Shop
