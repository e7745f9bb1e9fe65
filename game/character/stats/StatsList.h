// The hero's upgradable stats; the value names are the profile names of their upgrade levels.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

enum class StatsList : int {
    none = -1,
    Health = 0,
    HealthRegeneration = 1,
    Stamina = 2,
    StaminaRegeneration = 3,
    DrivingMaxSpeed = 4,
    CarAcceleration = 5,
    MeleeWeaponDamage = 6,
    MeleeWeaponAttackSpeed = 7,
    ScatterBullets = 8,
    SpecialWeaponDamage = 9,
    SpecialWeaponStaminaCost = 10,
    SuperFlySpeedMult = 11,
    SuperFlySprintStaminaCost = 12,
    ExplosionDamageMult = 13,
    ExplosionForceMult = 14,
    BulletsDefence = 15,
    EnergyDefence = 16,
    ExplosionsDefence = 17,
    FireEyesDamage = 18,
    FireEyesEnergyCost = 19,
    Telekinesis = 20,
};

template <>
struct Game::GlobalComponent::KindOf<StatsList> : Game::GlobalComponent::EnumKind<StatsList> {
    static constexpr std::string_view Name = "StatsList";
    static constexpr std::array Members = {
        Member{"none", Type::none},
        Member{"Health", Type::Health},
        Member{"HealthRegeneration", Type::HealthRegeneration},
        Member{"Stamina", Type::Stamina},
        Member{"StaminaRegeneration", Type::StaminaRegeneration},
        Member{"DrivingMaxSpeed", Type::DrivingMaxSpeed},
        Member{"CarAcceleration", Type::CarAcceleration},
        Member{"MeleeWeaponDamage", Type::MeleeWeaponDamage},
        Member{"MeleeWeaponAttackSpeed", Type::MeleeWeaponAttackSpeed},
        Member{"ScatterBullets", Type::ScatterBullets},
        Member{"SpecialWeaponDamage", Type::SpecialWeaponDamage},
        Member{"SpecialWeaponStaminaCost", Type::SpecialWeaponStaminaCost},
        Member{"SuperFlySpeedMult", Type::SuperFlySpeedMult},
        Member{"SuperFlySprintStaminaCost", Type::SuperFlySprintStaminaCost},
        Member{"ExplosionDamageMult", Type::ExplosionDamageMult},
        Member{"ExplosionForceMult", Type::ExplosionForceMult},
        Member{"BulletsDefence", Type::BulletsDefence},
        Member{"EnergyDefence", Type::EnergyDefence},
        Member{"ExplosionsDefence", Type::ExplosionsDefence},
        Member{"FireEyesDamage", Type::FireEyesDamage},
        Member{"FireEyesEnergyCost", Type::FireEyesEnergyCost},
        Member{"Telekinesis", Type::Telekinesis},
    };
};
OVERCITY_STORED_KIND(StatsList)
