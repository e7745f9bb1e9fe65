// What the combat controller needs of an NPC's weapons: set-up with its NPC, the weapons it
// carries and the one in hand, the attack state each frame, the attack on a victim, and the
// switch by kind or by place in the list.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/character/movement/AttackState.h"
#include "game/combat/WeaponTypes.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {
class Weapon;
}

namespace Game::Enemy {

class BaseNPC;

class ISmartHumanoidWeaponController : public Engine::Component {
public:
    virtual void Init(BaseNPC& npc) = 0;
    virtual void DeInit() = 0;
    // The weapons the NPC carries, in their order; index 0 is the first.
    virtual const std::vector<Engine::Ref<Game::Weapons::Weapon>>& WeaponList() const = 0;
    // Null while the NPC holds no weapon.
    virtual Game::Weapons::Weapon* CurrentWeapon() const = 0;
    // Once a frame: what the weapon in hand lets the NPC do when it wants to attack.
    virtual Game::Character::CharacterController::AttackState UpdateAttackState(bool attack) = 0;
    virtual void Attack(Game::Character::CharacterController::HitEntity* victim) = 0;
    virtual bool ActivateWeaponByType(Game::Weapons::WeaponArchetype archetype) = 0;
    virtual bool ActivateWeaponByIndex(int index) = 0;
    // False only for a gun in hand with nothing left to fire.
    virtual bool CheckCurrentWeaponAmmoExist() const = 0;
};

}  // namespace Game::Enemy
