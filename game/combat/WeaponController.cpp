#include "game/combat/WeaponController.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "game/character/damage/HitEntity.h"
#include "game/combat/RangedWeapon.h"

namespace Game::Weapons {

using Game::Character::CharacterController::HitEntity;

void WeaponController::Initialization() {
    ActivateFists();
    Owner = GetComponent<HitEntity>();
    if (!Owner) Engine::Debug::LogError("Can't find owner!");
    attackTargetParameters.AttackMethod = AttackMethod::None;
}

void WeaponController::Attack() {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = AttackMethod::Attack;
}

void WeaponController::Attack(HitEntity* entity) {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    attackTargetParameters.Victim = entity;
}

void WeaponController::Attack(const Engine::Vector3& direction) {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
    attackTargetParameters.Direction = direction;
}

void WeaponController::ActivateFists() {
    if (WeaponSet.Locked) return;
    for (const WeaponSlot& slot : WeaponSet.Slots) {
        if (slot.WeaponSlotType != WeaponSlotTypes::None) continue;
        DeInitWeapon(currentWeapon.Get());
        currentWeapon = slot.WeaponInstance;
        InitWeapon(currentWeapon.Get());
        return;
    }
}

void WeaponController::HideWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->GetSceneObject().SetActive(false);
}

void WeaponController::ShowWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->GetSceneObject().SetActive(true);
}

void WeaponController::ChooseSlot(int slotIndex) {
    if (WeaponSet.Locked || slotIndex < 0 || slotIndex >= static_cast<int>(WeaponSet.Slots.size()))
        return;
    DeInitWeapon(currentWeapon.Get());
    currentWeapon = WeaponSet.Slots[static_cast<size_t>(slotIndex)].WeaponInstance;
    InitWeapon(currentWeapon.Get());
    currentSlotIndex = slotIndex;
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    if (Weapons.size() < 2) return false;
    for (const Engine::Ref<Weapon>& listed : Weapons) {
        Weapon* weapon = listed.Get();
        if (!weapon || weapon->Archetype != archetype) continue;
        if (auto* gun = dynamic_cast<RangedWeapon*>(weapon); gun && gun->AmmoCount() <= 0) continue;
        DeInitWeapon(currentWeapon.Get());
        currentWeapon = weapon;
        InitWeapon(weapon);
        return true;
    }
    return false;
}

void WeaponController::CheckReloadOnWakeUp() {
    if (auto* gun = dynamic_cast<RangedWeapon*>(currentWeapon.Get());
        gun && gun->IsCartridgeEmpty())
        gun->RechargeFinish();
}

void WeaponController::InitWeapon(Weapon* weapon) {
    if (!weapon) return;
    weapon->GetSceneObject().SetActive(true);
    weapon->Init();
}

void WeaponController::DeInitWeapon(Weapon* weapon) {
    if (!weapon) return;
    weapon->DeInit();
    weapon->GetSceneObject().SetActive(false);
}

}  // namespace Game::Weapons
