/*
 * Picks a boss's weapon from the distance to its target and, for guns, from its remaining health.
 * SwitchOnComfortWeapon decides whether a change is due, and ChangeWeaponType asks the weapon
 * controller for it and remembers the gun's place in the list.
 */
#include "game/npc/BossHumanoidController.h"

#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"

namespace Game::Enemy {

// The bounds belong to the lower band: with a maximum of 300, health 201 gives 1, 200 gives 2 and
// 100 gives 3. Without a status the boss keeps to the first gun.
int BossHumanoidController::GetComfortWeaponIndex() const {
    const BaseNPC* npc = CurrentControlledNpc();
    const BaseStatusNPC* status = npc ? npc->StatusNpc.Get() : nullptr;
    if (!status) return 1;
    const float health = status->Health.Current, max = status->Health.Max;
    if (health > max * 2.0f / 3.0f) return 1;
    if (health > max * 1.0f / 3.0f) return 2;
    return 3;
}

void BossHumanoidController::SwitchOnComfortWeapon(float range) {
    if (range < MeleeWeaponDistance && !CurrentWeaponIs(WeaponArchetype::Melee)) {
        ChangeWeaponType(WeaponArchetype::Melee, [this] { OnMeleeWeaponTaken(); });
        return;
    }
    // At exactly the melee distance, or from the ranged limit outwards, the weapon in hand stays.
    if (!(MeleeWeaponDistance < range && range < RangeAttackDistance)) return;
    // Already holding the gun of its health band: no new draw.
    if (CurrentWeaponIs(WeaponArchetype::Ranged) && weaponIndex == GetComfortWeaponIndex()) return;
    ChangeWeaponType(WeaponArchetype::Ranged, [this] { OnRangedWeaponTaken(); });
}

// A gun is asked for by its place in the list, because the ranged archetype alone would not tell
// the three apart. The callback runs only if the weapon was really taken; other archetypes change
// nothing.
void BossHumanoidController::ChangeWeaponType(WeaponArchetype archetype,
                                              const std::function<void()>& actionIfSuccess) {
    ISmartHumanoidWeaponController* weapons = WeaponController.Get();
    if (!weapons) return;
    bool taken = false;
    if (archetype == WeaponArchetype::Ranged) {
        weaponIndex = GetComfortWeaponIndex();
        taken = weapons->ActivateWeaponByIndex(weaponIndex);
    } else if (archetype == WeaponArchetype::Melee) {
        taken = weapons->ActivateWeaponByType(WeaponArchetype::Melee);
    }
    if (taken && actionIfSuccess) actionIfSuccess();
}

}  // namespace Game::Enemy
