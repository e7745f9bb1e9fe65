// The saved record of what the hero wears and carries: the item ID in each weapon slot, the hero
// set, each skin and accessory slot and each superpower slot; 0 is an empty slot.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/core/serialization/Dictionary.h"
#include "game/core/serialization/KindOf.h"

namespace Game::Shop {

struct Loadout {
    static constexpr int ActiveSlots = 3;
    static constexpr int PasiveSlots = 5;

    Game::GlobalComponent::Dictionary<std::string, int> Weapons;
    int SuperHeroSetIndex = 0;
    Game::GlobalComponent::Dictionary<std::string, int> Skin;
    std::vector<int> ActiveSuperpowers = std::vector<int>(ActiveSlots, 0);
    std::vector<int> PasiveSuperpowers = std::vector<int>(PasiveSlots, 0);

    static constexpr std::string_view WeaponSlotPrefix = "WeaponSlot";

    // A new loadout: every skin key at 0, in the table's order.
    Loadout();
    // "WeaponSlot" and the slot's index in decimal digits, no separator.
    static std::string KeyFromWeaponSlot(int slotIndex);
    // The index in such a key; -1 for any other text.
    static int WeaponSlotFromKey(std::string_view key);
    bool operator==(const Loadout&) const = default;
};

}  // namespace Game::Shop

template <>
struct Game::GlobalComponent::KindOf<Game::Shop::Loadout> : RecordKind<Game::Shop::Loadout> {
    static constexpr std::string_view Name = "Game.Shop.Loadout";
    static constexpr auto Fields = std::make_tuple(
        Field("Weapons", &Type::Weapons), Field("SuperHeroSetIndex", &Type::SuperHeroSetIndex),
        Field("Skin", &Type::Skin), Field("ActiveSuperpowers", &Type::ActiveSuperpowers),
        Field("PasiveSuperpowers", &Type::PasiveSuperpowers));
};
OVERCITY_STORED_KIND(Game::Shop::Loadout)
