/*
 * Moves the one shared loadout between memory and the profile under a single key. Loading replaces
 * the whole object, so pointers into the earlier loadout must not be kept across LoadLoadout.
 */
#include "game/economy/PlayerStoreProfile.h"

#include "engine/core/Debug.h"
#include "game/core/profile/BaseProfile.h"

namespace Game::Shop {

std::optional<Loadout> PlayerStoreProfile::CurrentLoadout;

void PlayerStoreProfile::SaveLoadout() {
    // Saving before any load writes a default loadout over whatever the profile holds.
    if (!CurrentLoadout) CurrentLoadout.emplace();
    BaseProfile::StoreValue(*CurrentLoadout, loadoutSavingKey);
}

void PlayerStoreProfile::LoadLoadout() {
    if (std::optional<Loadout> stored =
            BaseProfile::ResolveValueWitoutDefault<Loadout>(loadoutSavingKey)) {
        CurrentLoadout = std::move(stored);
        return;
    }
    Engine::Debug::LogWarning("Cant find saved loadout. Creating new one.");
    CurrentLoadout.emplace();
}

// Since CurrentLoadout survives, a later SaveLoadout writes the same loadout back.
void PlayerStoreProfile::ClearLoadout() {
    BaseProfile::ClearValue(loadoutSavingKey);
}

bool PlayerStoreProfile::GetOldWeapon(std::string_view weaponName) {
    return BaseProfile::ResolveValue<bool>(weaponName, false);
}

}  // namespace Game::Shop
