// The player's countable values by kind; the names are part of their stored names.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

enum class PlayerInfoType : int {
    Money = 0,
    Gems = 1,
    Experience = 2,
    LvL = 3,
    VipLvL = 4,
    UpgradePoints = 5,
    AllReceivedGems = 6,
    TotalReceivedMoney = 7,
    TotalSpentMoney = 8,
    TotalTimeInGame = 9,
};

template <>
struct Game::GlobalComponent::KindOf<PlayerInfoType>
    : Game::GlobalComponent::EnumKind<PlayerInfoType> {
    static constexpr std::string_view Name = "PlayerInfoType";
    static constexpr std::array Members = {
        Member{"Money", Type::Money},
        Member{"Gems", Type::Gems},
        Member{"Experience", Type::Experience},
        Member{"LvL", Type::LvL},
        Member{"VipLvL", Type::VipLvL},
        Member{"UpgradePoints", Type::UpgradePoints},
        Member{"AllReceivedGems", Type::AllReceivedGems},
        Member{"TotalReceivedMoney", Type::TotalReceivedMoney},
        Member{"TotalSpentMoney", Type::TotalSpentMoney},
        Member{"TotalTimeInGame", Type::TotalTimeInGame},
    };
};
OVERCITY_STORED_KIND(PlayerInfoType)
