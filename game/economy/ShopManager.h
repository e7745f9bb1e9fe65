// The shop of the game scene; so far only the clearing of the stored owned-item tables, which
// the progress reset needs.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Game::Shop {

class ShopManager : public Engine::Component {
public:
    static constexpr std::string_view BIKeysArrayName = "BoughtItemsKeys";
    static constexpr std::string_view BIValuesArrayName = "BoughtItemsValues";
    static constexpr std::string_view GemsPrefix = "Gems";

    // Clears the stored IDs of the money table; unless coinsOnly, also those of the gems table
    // and the stored main vehicle. The counts stay stored (they are read only through their
    // IDs) and the tables in memory are not changed.
    static void ClearBI(bool coinsOnly);
};

}  // namespace Game::Shop
