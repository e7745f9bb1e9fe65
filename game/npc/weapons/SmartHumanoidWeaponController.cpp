/*
 * Runs a fighting NPC's weapons from the case taken in Init to its return in DeInit. At most one
 * weapon is in hand; Equip and Unequip attach and detach the handlers through which it reports
 * attacks, damage and reloads. An attack takes several steps: UpdateAttackState tells what the
 * weapon allows, Attack stores the victim, and a later animation callback triggers the weapon.
 * Sound, muzzle effects and damage then follow from the weapon's events, not from the request.
 */
#include "game/npc/weapons/SmartHumanoidWeaponController.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "game/character/damage/HitEntity.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/weapons/WeaponForSmartHumanoidNPC.h"

namespace Game::Enemy {

using Game::Character::CharacterController::MeleeAttackState;
using Game::Character::CharacterController::MeleeWeaponType;
using Game::Character::CharacterController::RangedAttackState;
using Game::Weapons::AttackMethod;
using Game::Weapons::MeleeWeapon;
using Game::Weapons::RangedWeapon;

namespace {

bool IsEmptyGun(const Game::Weapons::Weapon& weapon) {
    const auto* gun = dynamic_cast<const RangedWeapon*>(&weapon);
    return gun && gun->AmmoCount() <= 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void SmartHumanoidWeaponController::Init(BaseNPC& npc) {
    controllerOwner = npc.StatusNpc.Get();
    const SpecificNPCLinks* links = npc.SpecificNpcLinks.Get();
    WeaponForSmartHumanoidNPC* usingWeapons = links ? links->UsingWeapons.Get() : nullptr;
    if (usingWeapons) {
        WeaponForSmartHumanoidNPC* weaponCase = PoolManager::Instance().GetFromPool(*usingWeapons);
        if (weaponCase) {
            Engine::Transform& t = weaponCase->GetTransform();
            t.SetParent(&GetTransform(), false);
            t.SetLocalPositionAndRotation(Engine::Vec3::Zero, Engine::Quat::Identity);
            currentInitedWeapons = weaponCase;
            // This appends the case's weapons to Weapons, so it has to come before the choice
            // below.
            weaponCase->Init(npc, *this);
        }
    }
    // A lone weapon is taken directly because ActivateWeaponByType won't switch within a list of
    // one. With more, a gun with ammunition comes first and a melee weapon second; if neither is
    // found the hand is left as it was.
    if (Weapons.size() == 1) {
        ChangeWeapon(Weapons.front().Get());
    } else if (!ActivateWeaponByType(WeaponArchetype::Ranged)) {
        ActivateWeaponByType(WeaponArchetype::Melee);
    }
}

void SmartHumanoidWeaponController::DeInit() {
    controllerOwner.Reset();
    // Done before the case goes back, so the weapon returns to the pool switched off and without
    // this controller's handlers.
    Unequip();
    if (WeaponForSmartHumanoidNPC* weaponCase = currentInitedWeapons.Get()) {
        weaponCase->DeInit();
        currentInitedWeapons.Reset();
        PoolManager::Instance().ReturnToPool(weaponCase);
    }
    // The case's DeInit clears this list too; this covers an NPC that had no case.
    Weapons.clear();
}

// ---------------------------------------------------------------------------------------------
// Choosing the weapon

Game::Weapons::Weapon* SmartHumanoidWeaponController::CurrentWeapon() const {
    return currentWeapon.Get();
}

Game::Weapons::WeaponArchetype SmartHumanoidWeaponController::CurrentArchetype() const {
    const Weapon* weapon = currentWeapon.Get();
    if (!weapon) throw std::logic_error("SmartHumanoidWeaponController: no weapon in hand");
    return weapon->Archetype;
}

bool SmartHumanoidWeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    // A weapon of the right kind in hand counts at once, whatever its ammunition; only weapons to
    // switch to are checked for being empty.
    if (const Weapon* weapon = currentWeapon.Get(); weapon && weapon->Archetype == archetype)
        return true;
    if (Weapons.size() <= 1) return false;
    for (const Engine::Ref<Weapon>& ref : Weapons) {
        Weapon* weapon = ref.Get();
        // Takes the first match in the list's order: with an empty pistol, a loaded rifle and a
        // knife, asking for Ranged gives the rifle.
        if (!weapon || weapon->Archetype != archetype || IsEmptyGun(*weapon)) continue;
        ChangeWeapon(weapon);
        return true;
    }
    return false;
}

// Places count from zero, so a list of three accepts 0 to 2. Unlike the choice by kind, this one
// accepts an empty gun.
bool SmartHumanoidWeaponController::ActivateWeaponByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(Weapons.size())) return false;
    ChangeWeapon(Weapons[static_cast<size_t>(index)].Get());
    return true;
}

void SmartHumanoidWeaponController::ChangeWeapon(Weapon* weapon) {
    // Choosing the weapon already in hand does nothing, so it is not initialised again and its
    // handlers stay. Null just empties the hand.
    if (weapon == currentWeapon.Get()) return;
    Unequip();
    if (weapon) Equip(*weapon);
}

// False only for a gun in hand without ammunition; an empty hand or a melee weapon gives true.
bool SmartHumanoidWeaponController::CheckCurrentWeaponAmmoExist() const {
    const Weapon* weapon = currentWeapon.Get();
    return !weapon || !IsEmptyGun(*weapon);
}

void SmartHumanoidWeaponController::Equip(Weapon& weapon) {
    currentWeapon = &weapon;
    weapon.GetSceneObject().SetActive(true);
    weapon.Init();
    // The NPC's handlers replace whatever the events had. Each callback holds no more than this
    // controller, so a change of weapon in a fight allocates nothing.
    static constexpr char performKey = 0, damageKey = 0, rechargeKey = 0;
    auto performed = Weapon::AttackEvent::CallbackType::Keyed(
        this, &performKey, [this](Weapon* w) { PerformAttackEvent(w); });
    performed.SetOwner(this);
    weapon.PerformAttackEvent.Clear();
    weapon.PerformAttackEvent.Add(std::move(performed));
    auto inflicted = Weapon::DamageEvent::CallbackType::Keyed(
        this, &damageKey,
        [this](Weapon* w, HitEntity* owner, HitEntity* victim, Engine::Vector3 at,
               Engine::Vector3 along,
               float reduction) { InflictDamageEvent(w, owner, victim, at, along, reduction); });
    inflicted.SetOwner(this);
    weapon.InflictDamageEvent.Clear();
    weapon.InflictDamageEvent.Add(std::move(inflicted));
    if (auto* gun = dynamic_cast<RangedWeapon*>(&weapon)) {
        auto recharge = Weapon::AttackEvent::CallbackType::Keyed(
            this, &rechargeKey, [this](Weapon* w) { RechargeStarted(w); });
        recharge.SetOwner(this);
        gun->RechargeStartedEvent.Clear();
        gun->RechargeStartedEvent.Add(std::move(recharge));
    }
}

void SmartHumanoidWeaponController::Unequip() {
    Weapon* weapon = currentWeapon.Get();
    // The hand is emptied before the weapon is shut down, so a call back from its DeInit already
    // finds no current weapon. The attack and damage events are cleared before DeInit too, so they
    // can't reach this controller from it.
    currentWeapon.Reset();
    if (!weapon) return;
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();
    if (auto* gun = dynamic_cast<RangedWeapon*>(weapon)) gun->RechargeStartedEvent.Clear();
    weapon->GetSceneObject().SetActive(false);
}

void SmartHumanoidWeaponController::HideWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->GetSceneObject().SetActive(false);
}

void SmartHumanoidWeaponController::ShowWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->GetSceneObject().SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Attacking

Game::Character::CharacterController::AttackState SmartHumanoidWeaponController::UpdateAttackState(
    bool attack) {
    // The state is a member reused between calls, so these fields are reset first, or a blow from
    // the last call would be reported again.
    attackState.MeleeAttackState = MeleeAttackState::None;
    attackState.RangedAttackState = RangedAttackState::None;
    attackState.RangedWeaponType = Game::Weapons::RangedWeaponType::None;
    attackState.MeleeWeaponType = MeleeWeaponType::Hand;
    attackState.Aim = false;
    attackState.CanAttack = false;
    Weapon* weapon = currentWeapon.Get();
    auto* gun = dynamic_cast<RangedWeapon*>(weapon);
    // The gun's type is reported even when no attack is wanted; Aim and CanAttack then stay false.
    if (gun) attackState.RangedWeaponType = gun->RangedWeaponType;
    if (!attack || !weapon) return attackState;
    if (gun) {
        // Aiming does not wait for the gun: while its state is anything but Shoot, Aim is true and
        // CanAttack false.
        attackState.Aim = true;
        attackState.RangedAttackState = gun->GetRangedAttackState();
        attackState.CanAttack = attackState.RangedAttackState == RangedAttackState::Shoot;
    } else if (auto* blade = dynamic_cast<MeleeWeapon*>(weapon)) {
        attackState.MeleeWeaponType = blade->MeleeType;
        // On cooldown the blade reports Idle and can't attack. Otherwise it picks the blow, and
        // None or Idle from it also counts as unable to attack.
        if (blade->IsOnCooldown()) {
            attackState.MeleeAttackState = MeleeAttackState::Idle;
        } else {
            attackState.MeleeAttackState = blade->GetMeleeAttackState();
            attackState.CanAttack = attackState.MeleeAttackState != MeleeAttackState::None &&
                                    attackState.MeleeAttackState != MeleeAttackState::Idle;
        }
    }
    return attackState;
}

// The victim is kept until the next call and read when InvokedAttack runs, so a target changed in
// between receives the attack.
void SmartHumanoidWeaponController::Attack(HitEntity* entity) {
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    attackTargetParameters.Victim = entity;
}

// Queues the attack by name with no delay; the name comes back through CallOperation, which runs
// InvokedAttack on whatever weapon is in hand by then.
void SmartHumanoidWeaponController::AttackWithWeapon() {
    Invoke(InvokedAttackName, 0.0f);
}

bool SmartHumanoidWeaponController::CallOperation(std::string_view name,
                                                  const Engine::OperationArg& arg) {
    if (name == InvokedAttackName) {
        InvokedAttack();
        return true;
    }
    return ISmartHumanoidWeaponController::CallOperation(name, arg);
}

void SmartHumanoidWeaponController::InvokedAttack() {
    // The weapon's own delay and ammunition decide whether anything leaves it.
    if (Weapon* weapon = currentWeapon.Get())
        weapon->Attack(controllerOwner.Get(), attackTargetParameters.Victim.Get());
}

// The cast gives null for a gun or an empty hand, so a melee state still playing after a switch to
// a gun does nothing.
void SmartHumanoidWeaponController::MeleeWeaponAttack(int state) {
    if (auto* blade = dynamic_cast<MeleeWeapon*>(currentWeapon.Get())) blade->MeleeAttack(state);
}

// ---------------------------------------------------------------------------------------------
// The weapon's events

void SmartHumanoidWeaponController::PerformAttackEvent(Weapon* weapon) {
    if (!weapon) return;
    // The sound is for every weapon; the muzzle effect needs a gun with a muzzle and an existing
    // weapon manager.
    weapon->PlayAttackSound(WeaponAudio.Get());
    auto* gun = dynamic_cast<RangedWeapon*>(weapon);
    if (!gun) return;
    if (Game::Weapons::WeaponManager* manager = Game::Weapons::WeaponManager::Instance();
        manager && gun->Muzzle)
        manager->StartShootSFX(gun->Muzzle.Get(), gun->ShotSfx);
}

void SmartHumanoidWeaponController::InflictDamageEvent(Weapon* weapon, HitEntity* owner,
                                                       HitEntity* victim,
                                                       Engine::Vector3 hitPosition,
                                                       Engine::Vector3 hitVector,
                                                       float defenceReduction) {
    if (!weapon || !victim) return;
    victim->OnHit(weapon->WeaponDamageType, owner, weapon->Damage, hitPosition, hitVector,
                  defenceReduction);
}

void SmartHumanoidWeaponController::RechargeStarted(Weapon* weapon) {
    if (auto* gun = dynamic_cast<RangedWeapon*>(weapon)) gun->PlayRechargeSound(WeaponAudio.Get());
}

// ---------------------------------------------------------------------------------------------
// Frames

void SmartHumanoidWeaponController::OnEnable() {
    // An empty hand casts to null, so enabling before Init has chosen a weapon does nothing.
    if (auto* gun = dynamic_cast<RangedWeapon*>(currentWeapon.Get());
        gun && gun->IsCartridgeEmpty())
        gun->RechargeFinish();
}

void SmartHumanoidWeaponController::Update() {
    if (!DebugLog) return;
    if (const Weapon* weapon = currentWeapon.Get())
        Engine::Debug::Log(std::string(Game::GlobalComponent::EnumName(weapon->WeaponNameInList)));
}

}  // namespace Game::Enemy
