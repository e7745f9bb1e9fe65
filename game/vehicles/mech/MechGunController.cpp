/*
 * Arms the mech for one ride with up to two laser guns and a launcher from the pool, fires them
 * from the rider's buttons, and gives them back at the end. Init mounts each weapon and subscribes
 * to its events. Update turns held buttons into shots aimed through the camera, and the event
 * handlers then supply sound, effects, recharge and damage. DeInit must undo all of this before
 * the weapons return to the pool. The direction limit serves both the laser shots here and the
 * shooting pose of the mech's animation.
 */
#include "game/vehicles/mech/MechGunController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/RangeWeaponProjectile.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/WeaponManager.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/controls/panels/Controls.h"
#include "game/controls/panels/MechControlPanel.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/core/util/GameException.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/mech/DrivableMech.h"

namespace Game::Mech {

namespace Vec3 = Engine::Vec3;
using Engine::Vector3;
using Game::Weapons::RangedWeapon;
using Game::Weapons::RangeWeaponProjectile;
using Game::Weapons::Weapon;

// Index 0 is the first gun and every other index gives the second; either may be null when its
// mount or the prefab is missing.
RangedWeapon* MechGunController::Laser(int index) const {
    return index == 0 ? rangedWeapon1.Get() : rangedWeapon2.Get();
}

RangeWeaponProjectile* MechGunController::Launcher() const {
    return rangeWeaponProjectile.Get();
}

void MechGunController::Init(DrivableMech& mech, HitEntity* newDriver) {
    currentMech = &mech;
    vehStatus = mech.GetVehicleStatus();
    driver = newDriver;
    // Without a driver handed in, the mech's current driver becomes the owner of the weapons and
    // the shooter of their attacks.
    if (!driver) driver = mech.CurrentDriver.Get();
    try {
        RechargeIndicator = MechControlPanel::Instance().ReloadIndicator;
    } catch (const Game::GameException&) {
        // A scene without the mech's panel shows no reload.
    }
    PoolManager& pool = PoolManager::Instance();
    Engine::Transform* launchPoint = mech.LauncherPoint1.Get();
    // The launcher hangs on the parent of the launch point, while the point itself serves as its
    // muzzle. A launch point without a parent therefore leaves the mech without a launcher.
    Engine::Transform* launchParent = launchPoint ? launchPoint->Parent() : nullptr;
    if (Engine::SceneObject* prefab = LauncherPrefab.Get(); prefab && launchParent) {
        if (auto* launcher = pool.GetFromPool<RangeWeaponProjectile>(*prefab)) {
            Engine::Transform& t = launcher->GetTransform();
            t.SetParent(launchParent, false);
            t.SetLocalPosition(Vec3::Zero);
            t.SetLocalRotation(Engine::Quat::Identity);
            launcher->Muzzle = launchPoint;
            launcher->Init();
            launcher->SetWeaponOwner(driver.Get());
            // A pooled weapon may still carry subscribers from earlier use. Clearing first leaves
            // this controller as the only one, so a shot is not handled twice.
            launcher->PerformAttackEvent.Clear();
            launcher->PerformAttackEvent.Add(
                Weapon::AttackEvent::CallbackType::Of(this, &MechGunController::LauncherAttack));
            rangeWeaponProjectile = launcher;
        }
    }
    Engine::Ref<RangedWeapon>* slots[] = {&rangedWeapon1, &rangedWeapon2};
    Engine::Transform* points[] = {mech.LasergunPoint1.Get(), mech.LasergunPoint2.Get()};
    Engine::SceneObject* prefab = RangedWeaponPrefab.Get();
    for (int i = 0; i < 2 && prefab; ++i) {
        // A missing mount skips just this gun, and the other one is still fitted.
        if (!points[i]) continue;
        auto* gun = pool.GetFromPool<RangedWeapon>(*prefab);
        if (!gun) continue;
        Engine::Transform& t = gun->GetTransform();
        t.SetParent(points[i], false);
        t.SetLocalPosition(Vec3::Zero);
        t.SetLocalRotation(Engine::Quat::Identity);
        gun->Init();
        gun->SetWeaponOwner(driver.Get());
        gun->InflictDamageEvent.Clear();
        gun->InflictDamageEvent.Add(
            Weapon::DamageEvent::CallbackType::Of(this, &MechGunController::BulletHit));
        gun->PerformAttackEvent.Clear();
        // Two guns fire together: one sound serves both.
        if (i == 0)
            gun->PerformAttackEvent.Add(
                Weapon::AttackEvent::CallbackType::Of(this, &MechGunController::PlayAttackSound));
        gun->SetScatterCalculateFromMuzzle();
        *slots[i] = gun;
    }
}

void MechGunController::Update() {
    // The mech reference is empty before Init and after DeInit, so the buttons do nothing outside
    // a ride.
    if (!currentMech) return;
    if (rangeWeaponProjectile && Controls::GetButton(SecondWeaponShootStateName)) LauncherShot();
    if (Controls::GetButton(FirstWeaponShootStateName))
        for (RangedWeapon* gun : {rangedWeapon1.Get(), rangedWeapon2.Get()})
            if (gun) LaserShot(*gun);
    // The indicator is refreshed after the shots, so it already shows the state that a shot in
    // this frame has left.
    const RangeWeaponProjectile* launcher = rangeWeaponProjectile.Get();
    if (Engine::Image* image = RechargeIndicator.Get(); image && launcher)
        image->FillAmount = std::clamp(launcher->GetRechargeStatus(), 0.0f, 1.0f);
}

void MechGunController::LauncherShot() {
    RangeWeaponProjectile* launcher = rangeWeaponProjectile.Get();
    auto* targets = Game::Character::CharacterController::TargetManager::Instance();
    if (!launcher || !targets) return;
    HitEntity* shooter = driver.Get();
    Vector3 direction(0.0f);
    // The cast starts from the camera with the weapon's scatter and fills in the direction. What
    // it returns is a reference to the target manager's record, not a copy of it.
    const auto& cast = targets->ShootFromCamera(shooter, launcher->ScatterVector(), direction,
                                                launcher->AttackDistance, launcher, false);
    const Engine::SceneObject* shot = launcher->Projectile.Get();
    if (shot && shot->GetComponent<Game::Weapons::HomingProjectile>()) {
        // The record is refilled by the next cast: read it before the shot.
        HitEntity* entity = cast.HitEntity.Get();
        const Vector3 point = cast.HitPosition;
        // A homing projectile follows the entity under the crosshair if there is one, and
        // otherwise heads for the point that was hit.
        if (entity)
            launcher->HomingAttack(shooter, entity);
        else
            launcher->HomingAttack(shooter, point);
        return;
    }
    // Other projectiles need only the direction. Unlike the lasers, the launcher is fired without
    // asking DirectionPermittedForShooting.
    launcher->Attack(shooter, direction);
}

void MechGunController::LaserShot(RangedWeapon& gun) {
    auto* targets = Game::Character::CharacterController::TargetManager::Instance();
    if (!targets) return;
    HitEntity* shooter = driver.Get();
    Vector3 direction(0.0f);
    targets->ShootFromCamera(shooter, gun.ScatterVector(), direction, gun.AttackDistance, &gun,
                             false);
    // The test uses the direction of the actual shot, scatter included, so a shot near the edge of
    // the permitted angle can be refused while the next one passes.
    if (DirectionPermittedForShooting(direction)) gun.Attack(shooter, direction);
}

bool MechGunController::DirectionPermittedForShooting(const Vector3& direction) const {
    if (!LimitedShotDirections) return true;
    const DrivableMech* mech = currentMech.Get();
    // With the limit switched on there must be a mech to measure against, so without one no
    // direction is permitted.
    if (!mech) return false;
    const Vector3 d = Vec3::Normalize(direction);
    const Vector3 f = mech->GetTransform().Forward();
    if (Vec3::Dot(d, f) > -0.2f) return false;
    // For level unit vectors the cross product's y is the sine of the angle between them, so 0.5
    // becomes 30 degrees. The arcsine reads 30 and 150 degrees alike, which is why the dot product
    // has to settle the side first. The clamp keeps rounding just past 1 from giving a NaN.
    const float angle = std::asin(std::clamp(Vec3::Cross(d, f).y, -1.0f, 1.0f)) * 57.29578f;
    return std::fabs(angle) <= static_cast<float>(PermittedAngleForShooting);
}

void MechGunController::PlayAttackSound(Weapon* weapon) {
    if (weapon) weapon->PlayAttackSound(audioSource.Get());
}

// Runs when the launcher reports an attack. The sound and effect are skipped if their managers are
// absent, but the recharge is started regardless.
void MechGunController::LauncherAttack(Weapon* weapon) {
    auto* launcher = dynamic_cast<RangedWeapon*>(weapon);
    if (!launcher) return;
    if (auto* sounds = Game::GlobalComponent::PointSoundManager::Instance())
        sounds->PlayCustomClipAtPoint(launcher->GetTransform().Position(), launcher->SoundAttack);
    if (auto* effects = Game::Weapons::WeaponManager::Instance())
        effects->StartShootSFX(&launcher->GetTransform(), launcher->ShotSfx);
    launcher->RechargeCall();
}

void MechGunController::BulletHit(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                  Vector3 hitPosition, Vector3 hitVector, float defenceReduction) {
    // A hit without a victim deals no damage here.
    if (!weapon || !victim) return;
    victim->OnHit(Game::Character::CharacterController::DamageType::Bullet, owner, weapon->Damage,
                  hitPosition, hitVector, defenceReduction);
}

void MechGunController::DeInit() {
    PoolManager& pool = PoolManager::Instance();
    for (RangedWeapon* gun : {rangedWeapon1.Get(), rangedWeapon2.Get()}) {
        if (!gun) continue;
        // Each weapon is shut down and its events cleared before it goes back, because the next
        // user of the pool may receive it at once and must not call into this controller.
        gun->DeInit();
        gun->InflictDamageEvent.Clear();
        gun->PerformAttackEvent.Clear();
        pool.ReturnToPool(gun);
    }
    if (RangeWeaponProjectile* launcher = rangeWeaponProjectile.Get()) {
        launcher->DeInit();
        launcher->PerformAttackEvent.Clear();
        pool.ReturnToPool(launcher);
    }
    // Dropping the references keeps this controller from firing weapons that may by then belong to
    // someone else, and a second DeInit finds nothing left to return.
    rangedWeapon1.Reset();
    rangedWeapon2.Reset();
    rangeWeaponProjectile.Reset();
    currentMech.Reset();
    vehStatus.Reset();
    driver.Reset();
}

}  // namespace Game::Mech
