// The hero's laser eyes: a gun that shoots through the crosshair on the hero's stamina, its
// damage and its cost per shot taken from two upgradeable stats.
#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "game/combat/RangedWeapon.h"

namespace Game::Weapons {

class FireEyes : public RangedWeapon {
public:
    // The stat levels there are values for.
    static constexpr int MaxLevel = 5;
    // [Units: stamina per shot] the least a shot costs, whatever the level.
    static constexpr float MinEnergyCost = 0.1f;

    // The second eye.
    Engine::Ref<Engine::Transform> SecondMuzzle;
    // Damage and cost from the stats.
    bool UseStatMult = true;
    // [Units: damage] by damage level 0 to 5.
    std::array<float, MaxLevel + 1> DamageFloats{2.0f, 4.0f, 10.0f, 25.0f, 50.0f, 100.0f};

    FireEyes();

    // The damage and the cost of the stored levels, clamped to the levels there are.
    float DamageOfLevel(int level) const;
    static float EnergyCostOfLevel(int level);

    using RangedWeapon::Attack;
    void Attack(HitEntity* owner) override;
};

}  // namespace Game::Weapons
