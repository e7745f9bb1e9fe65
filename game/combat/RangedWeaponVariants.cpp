/*
 * Two guns that replace the base gun's answer to whether it may fire. The minigun has to spin up
 * first: the state query raises the speed, FixedUpdate turns the barrel and lets the speed fall,
 * and both work on lastAttackTime. The energy gun counts a hero's shots from stamina and anyone
 * else's from a stored count.
 */
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/character/human/Human.h"
#include "game/combat/RangedWeapon.h"

namespace Game::Weapons {

// ---------------------------------------------------------------------------------------------
// The minigun

RangedWeapon::RangedAttackState MinigunRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Engine::Time::GetTime();
    // Each query while the speed is not above RotateToShooting adds to it and answers Idle. With a
    // limit of 20 and a CrankingCounter of 10, that is about two seconds of steady asking.
    if (currentRotateSpeed <= RotateToShooting) {
        currentRotateSpeed += Engine::Time::DeltaTime() * CrankingCounter;
        // The run-down waits while the holder keeps asking.
        lastAttackTime = Engine::Time::GetTime();
        return RangedAttackState::Idle;
    }
    return RangedWeapon::GetRangedAttackState();
}

void MinigunRangedWeapon::FixedUpdate() {
    if (currentRotateSpeed <= 0.0f) return;
    if (Engine::SceneObject* barrel = RotatedObject.Get()) {
        Engine::Transform& t = barrel->GetTransform();
        if (const Engine::Transform* axis = RotationAxisY.Get())
            t.RotateAround(t.Position(), axis->Up(), currentRotateSpeed);
        else
            t.Rotate({currentRotateSpeed, 0.0f, 0.0f});
    }
    // The speed starts to fall one second after the attack delay has run out.
    if (Engine::Time::GetTime() - lastAttackTime > AttackDelay + 1.0f)
        currentRotateSpeed -= Engine::Time::FixedDeltaTime() * CrankingCounter;
}

void MinigunRangedWeapon::DeInit() {
    RangedWeapon::DeInit();
    currentRotateSpeed = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// The energy gun

int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const {
    // Stamina 35 at 10 per shot gives 3, the fraction dropped; a price of zero gives 0 instead of
    // a division by zero.
    if (OwnerIsHero())
        return EnergyPerShot > 0.0f ? static_cast<int>(HeroStamina() / EnergyPerShot) : 0;
    return ammoInCartridgeCount;
}

RangedWeapon::RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Engine::Time::GetTime();
    // The order decides: a friend in the line outranks the cooldown, and a running recharge
    // outranks a loaded gun.
    if (WeaponOwner() && FriendInLineOfFire(true)) return RangedAttackState::ShootInFriendly;
    if (IsOnCooldown()) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    if (AmmoInCartridgeCount() > 0) return RangedAttackState::Shoot;
    return RangedAttackState::Idle;
}

void EnergyAmmoRangedWeapon::ChangeAmmo(int amount) {
    if (amount < 0) {
        if (OwnerIsHero()) SpendHeroStamina(EnergyPerShot);
    } else {
        ammoInCartridgeCount += amount;
    }
    // Listeners are told after either branch.
    AmmoChangedEvent.Invoke(this);
}

}  // namespace Game::Weapons
