// The identities of weapons and abilities; their names were also the profile flags of weapons
// owned under the former save scheme.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

enum class WeaponNameList : int {
    SuperKick = -11,
    Ability = -10,
    Any = -2,
    None = -1,
    Fists = 0,
    Baton = 1,
    Bat = 2,
    SmallKnife = 3,
    Crowbar = 4,
    GolfClub = 5,
    Knife = 6,
    Axe = 7,
    Glock = 8,
    Magnum = 9,
    DesertEagle = 10,
    Ak74 = 11,
    M4A1 = 12,
    PKM = 13,
    Shotgun = 14,
    ShortShotgun = 15,
    SPAS = 16,
    Uzi = 17,
    Launcher = 18,
    Blaster = 19,
    Lasergun = 20,
    Railgun = 21,
    FLASH = 22,
    RPG = 23,
    Minigun = 24,
    PlasmaBlades = 25,
};

template <>
struct Game::GlobalComponent::KindOf<WeaponNameList>
    : Game::GlobalComponent::EnumKind<WeaponNameList> {
    static constexpr std::string_view Name = "WeaponNameList";
    static constexpr std::array Members = {
        Member{"SuperKick", Type::SuperKick},
        Member{"Ability", Type::Ability},
        Member{"Any", Type::Any},
        Member{"None", Type::None},
        Member{"Fists", Type::Fists},
        Member{"Baton", Type::Baton},
        Member{"Bat", Type::Bat},
        Member{"SmallKnife", Type::SmallKnife},
        Member{"Crowbar", Type::Crowbar},
        Member{"GolfClub", Type::GolfClub},
        Member{"Knife", Type::Knife},
        Member{"Axe", Type::Axe},
        Member{"Glock", Type::Glock},
        Member{"Magnum", Type::Magnum},
        Member{"DesertEagle", Type::DesertEagle},
        Member{"Ak74", Type::Ak74},
        Member{"M4A1", Type::M4A1},
        Member{"PKM", Type::PKM},
        Member{"Shotgun", Type::Shotgun},
        Member{"ShortShotgun", Type::ShortShotgun},
        Member{"SPAS", Type::SPAS},
        Member{"Uzi", Type::Uzi},
        Member{"Launcher", Type::Launcher},
        Member{"Blaster", Type::Blaster},
        Member{"Lasergun", Type::Lasergun},
        Member{"Railgun", Type::Railgun},
        Member{"FLASH", Type::FLASH},
        Member{"RPG", Type::RPG},
        Member{"Minigun", Type::Minigun},
        Member{"PlasmaBlades", Type::PlasmaBlades},
    };
};
OVERCITY_STORED_KIND(WeaponNameList)
