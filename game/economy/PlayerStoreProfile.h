// The saved loadout of the player; so far only what the progress reset and the stored-data
// migration use.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Game::Shop {

class PlayerStoreProfile : public Engine::Component {
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";

    // Deletes the stored loadout; the loadout in memory stays as it is.
    static void ClearLoadout();
    // The flag of the former save scheme under a weapon name, false (and stored so) when
    // absent. It reads only the profile, so it needs no registered component: the migration
    // asks for it in the menu, where the player's object does not exist.
    static bool GetOldWeapon(std::string_view weaponName);
};

}  // namespace Game::Shop
