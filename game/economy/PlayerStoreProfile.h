// The saved loadout of the player: the one current loadout, loaded from the profile, stored on
// every change and removed by the progress reset.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "game/economy/Loadout.h"

namespace Game::Shop {

class PlayerStoreProfile : public Engine::Component {
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";

    // The one current loadout, shared by every user; none until LoadLoadout runs.
    static std::optional<Loadout> CurrentLoadout;

    // Stores the current loadout (a new one when none was loaded).
    static void SaveLoadout();
    // Reads the stored loadout, or starts a new one (stored by the first save).
    static void LoadLoadout();
    // Deletes the stored loadout; the loadout in memory stays as it is.
    static void ClearLoadout();
    // The flag of the former save scheme under a weapon name, false (and stored so) when
    // absent. It reads only the profile, so it needs no registered component: the migration
    // asks for it in the menu, where the player's object does not exist.
    static bool GetOldWeapon(std::string_view weaponName);
};

}  // namespace Game::Shop
