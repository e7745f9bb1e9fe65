// A record shaped as the saved loadout (two maps, an index and two arrays), registered under
// its own kind name, for tests and benchmarks of the profile store.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/core/serialization/Dictionary.h"
#include "game/core/serialization/KindOf.h"

namespace Testing {

struct Outfit {
    Game::GlobalComponent::Dictionary<std::string, int> Weapons;
    int SetIndex = 0;
    Game::GlobalComponent::Dictionary<std::string, int> Skin;
    std::vector<int> Active;
    std::vector<int> Passive;
    bool operator==(const Outfit&) const = default;
};

}  // namespace Testing

template <>
struct Game::GlobalComponent::KindOf<Testing::Outfit> : RecordKind<Testing::Outfit> {
    static constexpr std::string_view Name = "Testing.Outfit";
    static constexpr auto Fields =
        std::make_tuple(Field("Weapons", &Type::Weapons), Field("SetIndex", &Type::SetIndex),
                        Field("Skin", &Type::Skin), Field("Active", &Type::Active),
                        Field("Passive", &Type::Passive));
};
