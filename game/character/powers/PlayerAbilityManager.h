// The hero's superpower slots, 3 active and 5 passive: enables and disables the abilities as
// they enter and leave them, keeps them in the saved loadout, and tells whether a skin may come
// off while another ability needs it.
#pragma once

#include <array>

#include "engine/core/Object.h"
#include "game/economy/GameItemAbility.h"

namespace Game::Character::Superpowers {

class PlayerAbilityManager {
public:
    using Ability = Game::Items::GameItemAbility;

    static std::array<Engine::Ref<Ability>, 3> ActiveAbilities;
    static std::array<Engine::Ref<Ability>, 5> PasiveAbilities;

    // Fills the slots from the saved loadout: an ID of 0 leaves its slot as it was, an ID the
    // registry lacks (or that names no ability) empties it.
    static void LoadAbilities();
    static void EnableEbilities();
    static void SaveAbilities();
    // Replaces the slot's item in the ability's row; a slot outside the row is refused.
    static void AddAbility(Ability& ability, int slotNumber);
    static void RemoveAbility(Ability& ability);
    static bool IsAbilityAdded(const Ability& ability);
    // The first slot of its row holding the same ID, or -1.
    static int GetSlotIndex(const Ability& ability);
    // False while another slotted ability lists the skin among its related skins.
    static bool SkinCanBeRemoved(const Game::Items::GameItem& skin, const Ability& ability);
    // Every slot empty.
    static void Clear();
};

}  // namespace Game::Character::Superpowers
