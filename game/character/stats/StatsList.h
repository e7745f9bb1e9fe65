// The hero's upgradable stats; the value names are the profile names of their upgrade levels.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

// Each value once: its name is also its stored name.
#define OVERCITY_STATS(X)            \
    X(none, -1)                      \
    X(Health, 0)                     \
    X(HealthRegeneration, 1)         \
    X(Stamina, 2)                    \
    X(StaminaRegeneration, 3)        \
    X(DrivingMaxSpeed, 4)            \
    X(CarAcceleration, 5)            \
    X(MeleeWeaponDamage, 6)          \
    X(MeleeWeaponAttackSpeed, 7)     \
    X(ScatterBullets, 8)             \
    X(SpecialWeaponDamage, 9)        \
    X(SpecialWeaponStaminaCost, 10)  \
    X(SuperFlySpeedMult, 11)         \
    X(SuperFlySprintStaminaCost, 12) \
    X(ExplosionDamageMult, 13)       \
    X(ExplosionForceMult, 14)        \
    X(BulletsDefence, 15)            \
    X(EnergyDefence, 16)             \
    X(ExplosionsDefence, 17)         \
    X(FireEyesDamage, 18)            \
    X(FireEyesEnergyCost, 19)        \
    X(Telekinesis, 20)

enum class StatsList : int { OVERCITY_STATS(OVERCITY_ENUM_VALUE) };

OVERCITY_ENUM_KIND(StatsList, "StatsList", OVERCITY_STATS)
OVERCITY_STORED_KIND(StatsList)
