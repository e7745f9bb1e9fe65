// A gun: a cartridge and a reserve of ammunition, and the state that tells its holder whether it
// may shoot now; so far without the shot itself and the timed reload.
#pragma once

#include "engine/core/Transform.h"
#include "game/character/movement/AttackState.h"
#include "game/combat/Weapon.h"

namespace Game::Weapons {

class RangedWeapon : public Weapon {
public:
    Weapons::RangedWeaponType RangedWeaponType = Weapons::RangedWeaponType::Pistol;
    // False: reloads need no reserve and the reserve is never touched.
    bool IsFiniteAmmo = true;
    bool IsRecharging = false;
    // [Units: shots] [Limits: >= 1]
    int AmmoCartridgeCapacity = 1;
    // [Units: shots] the reserve of a gun without a shared ammunition container.
    int AmmoOutOfCartridgeCount = 0;
    int ammoInCartridgeCount = 0;
    // [Units: stamina per shot] 0 for ammunition guns.
    float EnergyCost = 0.0f;
    // Where the shots leave the barrel, facing along it.
    Engine::Ref<Engine::Transform> Muzzle;
    // Shots aimed behind the barrel keep their direction instead of following the camera.
    bool IgnoreMuzzleDirection = false;

    void Start() override { Archetype = WeaponArchetype::Ranged; }

    virtual int AmmoInCartridgeCount() const { return ammoInCartridgeCount; }
    // The reserve plus the cartridge.
    virtual int AmmoCount() const { return AmmoOutOfCartridgeCount + ammoInCartridgeCount; }
    bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
    // Idle on cooldown, Recharge while reloading, Shoot with a loaded cartridge, else Idle.
    virtual Game::Character::CharacterController::RangedAttackState GetRangedAttackState();
    // Ends a reload: the cartridge takes what the reserve can give (all it holds with infinite
    // ammunition).
    void RechargeFinish();

    void Init() override;
};

}  // namespace Game::Weapons
