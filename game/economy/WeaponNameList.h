// The identities of weapons and abilities; their names were also the profile flags of weapons
// owned under the former save scheme.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

// Each value once: its name is also its stored name.
#define OVERCITY_WEAPON_NAMES(X) \
    X(SuperKick, -11)            \
    X(Ability, -10)              \
    X(Any, -2)                   \
    X(None, -1)                  \
    X(Fists, 0)                  \
    X(Baton, 1)                  \
    X(Bat, 2)                    \
    X(SmallKnife, 3)             \
    X(Crowbar, 4)                \
    X(GolfClub, 5)               \
    X(Knife, 6)                  \
    X(Axe, 7)                    \
    X(Glock, 8)                  \
    X(Magnum, 9)                 \
    X(DesertEagle, 10)           \
    X(Ak74, 11)                  \
    X(M4A1, 12)                  \
    X(PKM, 13)                   \
    X(Shotgun, 14)               \
    X(ShortShotgun, 15)          \
    X(SPAS, 16)                  \
    X(Uzi, 17)                   \
    X(Launcher, 18)              \
    X(Blaster, 19)               \
    X(Lasergun, 20)              \
    X(Railgun, 21)               \
    X(FLASH, 22)                 \
    X(RPG, 23)                   \
    X(Minigun, 24)               \
    X(PlasmaBlades, 25)

enum class WeaponNameList : int { OVERCITY_WEAPON_NAMES(OVERCITY_ENUM_VALUE) };

OVERCITY_ENUM_KIND(WeaponNameList, "WeaponNameList", OVERCITY_WEAPON_NAMES)
OVERCITY_STORED_KIND(WeaponNameList)
