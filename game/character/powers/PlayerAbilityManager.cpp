/*
 * Moves superpowers between two static slot rows and the ID lists of the current loadout. RowOf
 * picks the row from the ability's IsActive flag, so a slot number means something only together
 * with an ability. Loading turns IDs into item references through the registry, and saving turns
 * the references back into IDs. Adding or removing an ability changes the slot, switches the
 * ability on or off and then writes the loadout out.
 */
#include "game/character/powers/PlayerAbilityManager.h"

#include <span>
#include <string>

#include "engine/core/Debug.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/PlayerStoreProfile.h"

namespace Game::Character::Superpowers {

namespace {
using Game::Shop::PlayerStoreProfile;
using Slots = std::span<Engine::Ref<PlayerAbilityManager::Ability>>;

Slots RowOf(const PlayerAbilityManager::Ability& ability) {
    if (ability.IsActive) return PlayerAbilityManager::ActiveAbilities;
    return PlayerAbilityManager::PasiveAbilities;
}

// With saved IDs {0, 12, 0} only slot 1 is written, so a row that must mirror the save exactly has
// to be cleared first.
void Load(const std::vector<int>& saved, Slots slots) {
    const Game::Items::ItemsManager* registry = Game::Items::ItemsManager::Instance();
    // A stored row longer than the slots has nowhere to go.
    for (size_t i = 0; i < saved.size() && i < slots.size(); ++i) {
        if (saved[i] == 0) continue;
        Game::Items::GameItem* item = registry ? registry->GetItem(saved[i]) : nullptr;
        auto* ability = dynamic_cast<PlayerAbilityManager::Ability*>(item);
        // Logged only when the ID names an item of another type. An unknown ID, or a missing
        // registry, gives a null item and empties the slot silently.
        if (item && !ability)
            Engine::Debug::LogError("The saved superpower " + std::to_string(saved[i]) +
                                    " is not a superpower");
        slots[i] = ability;
    }
}

void Save(std::vector<int>& saved, Slots slots) {
    // The list always takes the row's length, with 0 for an empty slot, so positions survive a
    // save and load.
    saved.assign(slots.size(), 0);
    for (size_t i = 0; i < slots.size(); ++i)
        if (const auto* ability = slots[i].Get()) saved[i] = ability->ID;
}
}  // namespace

std::array<Engine::Ref<PlayerAbilityManager::Ability>, 3> PlayerAbilityManager::ActiveAbilities;
std::array<Engine::Ref<PlayerAbilityManager::Ability>, 5> PlayerAbilityManager::PasiveAbilities;

void PlayerAbilityManager::Clear() {
    ActiveAbilities.fill(nullptr);
    PasiveAbilities.fill(nullptr);
}

// Fills the slots without switching anything on; EnableEbilities does that and has to run
// afterwards.
void PlayerAbilityManager::LoadAbilities() {
    if (!PlayerStoreProfile::CurrentLoadout) PlayerStoreProfile::LoadLoadout();
    Load(PlayerStoreProfile::CurrentLoadout->ActiveSuperpowers, ActiveAbilities);
    Load(PlayerStoreProfile::CurrentLoadout->PasiveSuperpowers, PasiveAbilities);
}

void PlayerAbilityManager::EnableEbilities() {
    for (const auto& slot : ActiveAbilities)
        if (Ability* ability = slot.Get()) ability->Enable();
    for (const auto& slot : PasiveAbilities)
        if (Ability* ability = slot.Get()) ability->Enable();
}

void PlayerAbilityManager::SaveAbilities() {
    if (!PlayerStoreProfile::CurrentLoadout) PlayerStoreProfile::LoadLoadout();
    Save(PlayerStoreProfile::CurrentLoadout->ActiveSuperpowers, ActiveAbilities);
    Save(PlayerStoreProfile::CurrentLoadout->PasiveSuperpowers, PasiveAbilities);
    PlayerStoreProfile::SaveLoadout();
}

void PlayerAbilityManager::AddAbility(Ability& ability, int slotNumber) {
    Slots row = RowOf(ability);
    // The range depends on the ability's row: slot 3 is refused for an active ability (0 to 2) but
    // accepted for a passive one (0 to 4).
    if (slotNumber < 0 || slotNumber >= static_cast<int>(row.size())) {
        Engine::Debug::LogError("No superpower slot " + std::to_string(slotNumber));
        return;
    }
    // Disabling comes before enabling, so putting an ability into the slot it already holds leaves
    // it enabled.
    if (Ability* replaced = row[static_cast<size_t>(slotNumber)].Get()) replaced->Disable();
    row[static_cast<size_t>(slotNumber)] = &ability;
    ability.Enable();
    SaveAbilities();
}

void PlayerAbilityManager::RemoveAbility(Ability& ability) {
    const int at = GetSlotIndex(ability);
    if (at >= 0) {
        RowOf(ability)[static_cast<size_t>(at)] = nullptr;
        ability.Disable();
    }
    SaveAbilities();
}

bool PlayerAbilityManager::IsAbilityAdded(const Ability& ability) {
    return GetSlotIndex(ability) >= 0;
}

// Matches by ID rather than by address, so another object with the same ID counts as slotted.
int PlayerAbilityManager::GetSlotIndex(const Ability& ability) {
    Slots row = RowOf(ability);
    for (size_t i = 0; i < row.size(); ++i)
        if (const Ability* held = row[i].Get(); held && held->ID == ability.ID)
            return static_cast<int>(i);
    return -1;
}

bool PlayerAbilityManager::SkinCanBeRemoved(const Game::Items::GameItem& skin,
                                            const Ability& ability) {
    for (Slots row : {Slots(ActiveAbilities), Slots(PasiveAbilities)})
        for (const auto& slot : row) {
            const Ability* held = slot.Get();
            // The ability asked about is skipped, so its own claim on the skin does not block the
            // removal. Both rows are searched, whichever one it sits in.
            if (!held || held == &ability) continue;
            for (const auto& related : held->RelatedSkins)
                if (related.Get() == &skin) return false;
        }
    return true;
}

}  // namespace Game::Character::Superpowers
