// The player's countable values by kind; the names are part of their stored names.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

// Each value once: its name is also its stored name.
#define OVERCITY_PLAYER_INFO_TYPES(X) \
    X(Money, 0)                       \
    X(Gems, 1)                        \
    X(Experience, 2)                  \
    X(LvL, 3)                         \
    X(VipLvL, 4)                      \
    X(UpgradePoints, 5)               \
    X(AllReceivedGems, 6)             \
    X(TotalReceivedMoney, 7)          \
    X(TotalSpentMoney, 8)             \
    X(TotalTimeInGame, 9)

enum class PlayerInfoType : int { OVERCITY_PLAYER_INFO_TYPES(OVERCITY_ENUM_VALUE) };

OVERCITY_ENUM_KIND(PlayerInfoType, "PlayerInfoType", OVERCITY_PLAYER_INFO_TYPES)
OVERCITY_STORED_KIND(PlayerInfoType)
