// The weapons of a fighting NPC: it takes a pooled weapon case from its NPC's links, holds one
// weapon of it at a time, switches by kind or by place in the case, reports each frame what the
// weapon lets it do, and attacks when the animation says so (through the shooting and melee
// state behaviours). The NPC's hits have no upgrades or multipliers.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/WeaponController.h"
#include "game/npc/ISmartHumanoidWeaponController.h"

namespace Engine {
class AudioSource;
}

namespace Game::Enemy {

class WeaponForSmartHumanoidNPC;

class SmartHumanoidWeaponController : public ISmartHumanoidWeaponController {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using AttackState = Game::Character::CharacterController::AttackState;
    using Weapon = Game::Weapons::Weapon;
    using WeaponArchetype = Game::Weapons::WeaponArchetype;

    static constexpr std::string_view InvokedAttackName = "InvokedAttack";

    // Writes the weapon in hand to the debug log every frame.
    bool DebugLog = false;
    // Plays the attack and reload sounds.
    Engine::Ref<Engine::AudioSource> WeaponAudio;
    // The weapons of the case in use, in the case's order.
    std::vector<Engine::Ref<Weapon>> Weapons;

    void Init(BaseNPC& npc) override;
    void DeInit() override;
    const std::vector<Engine::Ref<Weapon>>& WeaponList() const override { return Weapons; }
    Weapon* CurrentWeapon() const override;
    // There must be a weapon in hand.
    WeaponArchetype CurrentArchetype() const;
    AttackState UpdateAttackState(bool attack) override;
    // Records the victim; the attack itself waits for the animation.
    void Attack(HitEntity* entity) override;
    // From the shooting state: the attack runs on the next pass of delayed calls.
    void AttackWithWeapon();
    // From the melee state: the blow the animator plays.
    void MeleeWeaponAttack(int attackState);
    bool ActivateWeaponByType(WeaponArchetype archetype) override;
    bool ActivateWeaponByIndex(int index) override;
    void ChangeWeapon(Weapon* weapon);
    bool CheckCurrentWeaponAmmoExist() const override;
    // The weapon in hand is switched off and on (while climbing out of a vehicle, say).
    void HideWeapon();
    void ShowWeapon();

    // Woken from a ragdoll or spawned: an empty gun in hand is reloaded at once.
    void OnEnable() override;
    void Update() override;
    bool CallOperation(std::string_view name, const Engine::OperationArg& arg) override;

private:
    void InvokedAttack();
    void Equip(Weapon& weapon);
    void Unequip();
    void PerformAttackEvent(Weapon* weapon);
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                            Engine::Vector3 hitPosition, Engine::Vector3 hitVector,
                            float defenceReduction);
    void RechargeStarted(Weapon* weapon);

    Engine::Ref<HitEntity> controllerOwner;
    Engine::Ref<WeaponForSmartHumanoidNPC> currentInitedWeapons;
    Engine::Ref<Weapon> currentWeapon;
    Game::Weapons::WeaponController::AttackTargetParameters attackTargetParameters;
    AttackState attackState;
};

}  // namespace Game::Enemy
