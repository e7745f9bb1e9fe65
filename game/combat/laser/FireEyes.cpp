/*
 * Sets up a ranged weapon without finite ammo whose damage and energy cost can follow the player's
 * stats.
 */
#include "game/combat/laser/FireEyes.h"

#include <algorithm>

#include "game/character/stats/StatsManager.h"

namespace Game::Weapons {

FireEyes::FireEyes() {
    Type = WeaponTypes::FireEyes;
    RangedWeaponType = Weapons::RangedWeaponType::FireEyes;
    IsFiniteAmmo = false;
    EnergyCost = EnergyCostOfLevel(0);
}

float FireEyes::DamageOfLevel(int level) const {
    // The clamp keeps a stat outside 0 to MaxLevel from indexing past the table.
    return DamageFloats[static_cast<size_t>(std::clamp(level, 0, MaxLevel))];
}

float FireEyes::EnergyCostOfLevel(int level) {
    // 2 at level 0, 1 at level 3; never free.
    const float cost = 2.0f - static_cast<float>(std::clamp(level, 0, MaxLevel)) / 3.0f;
    return std::max(cost, MinEnergyCost);
}

void FireEyes::Attack(HitEntity* owner) {
    if (UseStatMult) {
        using Game::Character::Stats::StatsManager;
        // Read on each attack, so a raised stat counts from the next shot; it must come before the
        // base attack. With UseStatMult off, the values already set stay.
        Damage = DamageOfLevel(StatsManager::GetStat(StatsList::FireEyesDamage));
        EnergyCost = EnergyCostOfLevel(StatsManager::GetStat(StatsList::FireEyesEnergyCost));
    }
    RangedWeapon::Attack(owner);
}

}  // namespace Game::Weapons
