// The weapon vocabulary: what a weapon is, which slot it takes, which ammunition it uses and
// which family of animations it plays. The numbers are kept in saved and authored data.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

namespace Game::Weapons {

enum class WeaponArchetype : int { Ranged = 0, Grenade = 1, Melee = 2 };

enum class WeaponTypes : int {
    None = -1,
    Melee = 0,
    Pistol = 1,
    Rifle = 2,
    Heavy = 3,
    Shotgun = 4,
    SMG = 5,
    FireEyes = 6,
};

enum class WeaponSlotTypes : int {
    None = -1,
    Melee = 0,
    Additional = 1,
    Main = 2,
    Heavy = 3,
    Universal = 4,
    FireEyes = 5,
};

enum class AmmoTypes : int {
    None = -1,
    mm9 = 0,
    Magnum357 = 1,
    NATO556mm = 2,
    mm762 = 3,
    cal12 = 4,
    Rocket = 5,
    HomingRocket = 6,
    Grenade = 7,
    Battery = 8,
    HVBattery = 9,
};

enum class RangedWeaponType : int {
    None = -1,
    Pistol = 0,
    Revolver = 1,
    Shotgun = 2,
    SemiRiffle = 3,
    AssaultRifle = 4,
    Launcher = 5,
    Lasergun = 6,
    RocketLauncher = 7,
    Minigun = 8,
    FireEyes = 9,
};

enum class AttackMethod : int { None = -1, Attack = 0, AttackByDirection = 1, AttackEntity = 2 };

}  // namespace Game::Weapons

// The names of the ammunition types are shown to the player in pick-up messages.
template <>
struct Game::GlobalComponent::KindOf<Game::Weapons::AmmoTypes>
    : Game::GlobalComponent::EnumKind<Game::Weapons::AmmoTypes> {
    static constexpr std::string_view Name = "AmmoTypes";
    static constexpr std::array Members = {
        Member{"None", Type::None},           Member{"mm9", Type::mm9},
        Member{"Magnum357", Type::Magnum357}, Member{"NATO556mm", Type::NATO556mm},
        Member{"mm762", Type::mm762},         Member{"cal12", Type::cal12},
        Member{"Rocket", Type::Rocket},       Member{"HomingRocket", Type::HomingRocket},
        Member{"Grenade", Type::Grenade},     Member{"Battery", Type::Battery},
        Member{"HVBattery", Type::HVBattery},
    };
};
