// The weapon vocabulary: what a weapon is, which slot it takes, which ammunition it uses and
// which family of animations it plays. The numbers are kept in saved and authored data.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

namespace Game::Weapons {

// Each table lists a value once: its name is also its name in the weapons' data file.
#define OVERCITY_WEAPON_ARCHETYPES(X) X(Ranged, 0) X(Grenade, 1) X(Melee, 2)
#define OVERCITY_WEAPON_TYPES(X) \
    X(None, -1)                  \
    X(Melee, 0) X(Pistol, 1) X(Rifle, 2) X(Heavy, 3) X(Shotgun, 4) X(SMG, 5) X(FireEyes, 6)
#define OVERCITY_RANGED_WEAPON_TYPES(X)                                                          \
    X(None, -1)                                                                                  \
    X(Pistol, 0) X(Revolver, 1) X(Shotgun, 2) X(SemiRiffle, 3) X(AssaultRifle, 4) X(Launcher, 5) \
        X(Lasergun, 6) X(RocketLauncher, 7) X(Minigun, 8) X(FireEyes, 9)
#define OVERCITY_SHOT_SFX_TYPES(X) X(None, -1) X(Gun, 0) X(Laser, 1) X(AlternativeLaser, 2)

enum class WeaponArchetype : int { OVERCITY_WEAPON_ARCHETYPES(OVERCITY_ENUM_VALUE) };

enum class WeaponTypes : int { OVERCITY_WEAPON_TYPES(OVERCITY_ENUM_VALUE) };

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

enum class RangedWeaponType : int { OVERCITY_RANGED_WEAPON_TYPES(OVERCITY_ENUM_VALUE) };

// The muzzle effect of a shot.
enum class ShotSFXType : int { OVERCITY_SHOT_SFX_TYPES(OVERCITY_ENUM_VALUE) };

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

OVERCITY_ENUM_KIND(Game::Weapons::WeaponArchetype, "WeaponArchetype", OVERCITY_WEAPON_ARCHETYPES)
OVERCITY_ENUM_KIND(Game::Weapons::WeaponTypes, "WeaponTypes", OVERCITY_WEAPON_TYPES)
OVERCITY_ENUM_KIND(Game::Weapons::RangedWeaponType, "RangedWeaponType",
                   OVERCITY_RANGED_WEAPON_TYPES)
OVERCITY_ENUM_KIND(Game::Weapons::ShotSFXType, "ShotSFXType", OVERCITY_SHOT_SFX_TYPES)
