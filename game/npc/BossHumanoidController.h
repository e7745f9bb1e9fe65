// A boss: a combat NPC whose gun changes with its remaining health, the first of its three guns
// while above two thirds, the second above a third, the last below.
#pragma once

#include "game/npc/SmartHumanoidController.h"

namespace Game::Enemy {

class BossHumanoidController : public SmartHumanoidController {
public:
    // The place in the NPC's weapon list of the gun for the health band: 1, 2 or 3.
    int GetComfortWeaponIndex() const;
    int WeaponIndex() const { return weaponIndex; }

protected:
    void SwitchOnComfortWeapon(float rangeToClosestTarget) override;
    void ChangeWeaponType(WeaponArchetype newWeaponArchetype,
                          const std::function<void()>& actionIfSuccess) override;

private:
    int weaponIndex = 1;
};

}  // namespace Game::Enemy
