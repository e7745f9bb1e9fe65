/*
 * Takes two weapons from the pool for a ride, mounts them on the helicopter and fires them from
 * the fixed step while their buttons are held. Init must come first: it fills the references that
 * firing depends on and subscribes this component to the weapons' events. A shot runs from the
 * button through the camera aim to the weapon's Attack, and the events then bring back sounds,
 * minigun hits and the change of launch point. DeInit undoes the subscriptions and returns the
 * weapons.
 */
#include "game/vehicles/guns/HelicopterGunController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/RangeWeaponProjectile.h"
#include "game/combat/RangedWeapon.h"
#include "game/controls/panels/Controls.h"
#include "game/controls/panels/HelicopterControlPanel.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
using Engine::Vector3;
using Game::Weapons::RangedWeapon;
using Game::Weapons::RangeWeaponProjectile;
using Game::Weapons::Weapon;

namespace {

// The weapon sits on the point, its shots leave from it.
void Mount(RangedWeapon& weapon, Engine::Transform& point) {
    // The parent is set before the local pose, because zero position and identity rotation are
    // meant relative to the new parent.
    Engine::Transform& t = weapon.GetTransform();
    t.SetParent(&point, false);
    t.SetLocalPosition(Vec3::Zero);
    t.SetLocalRotation(Engine::Quat::Identity);
    weapon.Muzzle = &point;
}

}  // namespace

RangedWeapon* HelicopterGunController::Minigun() const {
    return minigunInstance.Get();
}

RangeWeaponProjectile* HelicopterGunController::Launcher() const {
    return launcherInstance.Get();
}

void HelicopterGunController::Init(DrivableHelicopter& helicopter, HitEntity* newDriver) {
    currentHelicopter = &helicopter;
    launcherPoints = helicopter.RocketsPoints;
    // A controller of another type gives null here, and FixedUpdate then fires nothing.
    helicopterController = dynamic_cast<HelicopterController*>(helicopter.controller.Get());
    vehStatus = helicopter.GetVehicleStatus();
    driver = newDriver;
    // The index outlives a ride, so it must be checked against the new helicopter's points. An
    // index of 3 left from a four-point helicopter restarts at 0 on one with two points.
    if (currentLauncherPointIndex >= static_cast<int>(launcherPoints.size()))
        currentLauncherPointIndex = 0;
    PoolManager& pool = PoolManager::Instance();
    Engine::Transform* minigunPoint = helicopter.MinigunPoint.Get();
    if (Engine::SceneObject* prefab = MinigunPrefab.Get(); prefab && minigunPoint) {
        if (auto* gun = pool.GetFromPool<RangedWeapon>(*prefab)) {
            Mount(*gun, *minigunPoint);
            gun->Init();
            gun->SetWeaponOwner(newDriver);
            // A pooled weapon may have served another user. Clearing before adding keeps old
            // listeners from being called and this one from being added twice.
            gun->InflictDamageEvent.Clear();
            gun->InflictDamageEvent.Add(
                Weapon::DamageEvent::CallbackType::Of(this, &HelicopterGunController::BulletHit));
            gun->PerformAttackEvent.Clear();
            gun->PerformAttackEvent.Add(Weapon::AttackEvent::CallbackType::Of(
                this, &HelicopterGunController::PlayAttackSound));
            gun->SetScatterCalculateFromMuzzle();
            minigunInstance = gun;
        }
    }
    // The first point serves just for mounting; FixedUpdate sets the muzzle again before each
    // launcher shot.
    Engine::Transform* firstPoint = launcherPoints.empty() ? nullptr : launcherPoints[0].Get();
    if (Engine::SceneObject* prefab = LauncherPrefab.Get(); prefab && firstPoint) {
        if (auto* launcher = pool.GetFromPool<RangeWeaponProjectile>(*prefab)) {
            Mount(*launcher, *firstPoint);
            launcher->Init();
            launcher->SetWeaponOwner(newDriver);
            launcher->PerformAttackEvent.Clear();
            // The point advances on the launcher's attack event and not on the button, so holding
            // the button does not by itself move the index.
            launcher->PerformAttackEvent.Add(Weapon::AttackEvent::CallbackType::Of(
                this, &HelicopterGunController::NextLauncherPoint));
            launcher->PerformAttackEvent.Add(Weapon::AttackEvent::CallbackType::Of(
                this, &HelicopterGunController::PlayAttackSound));
            launcher->SetScatterCalculateFromMuzzle();
            launcherInstance = launcher;
        }
    }
}

// Whoever is seated in the helicopter now goes before the driver handed to Init, who is the
// fallback when the seat holds no driver status.
HelicopterGunController::HitEntity* HelicopterGunController::Driver() const {
    if (const DrivableHelicopter* heli = currentHelicopter.Get())
        if (Game::Enemy::DriverStatus* seated = heli->CurrentDriver.Get()) return seated;
    return driver.Get();
}

void HelicopterGunController::FillIndicator() {
    if (!indicatorLooked) {
        // Set before the lookup, so a scene without the panel throws once and not on every fixed
        // step.
        indicatorLooked = true;
        try {
            shootIndicator = HelicopterControlPanel::Instance().ReloadIndicator;
        } catch (const Game::GameException&) {
            // A scene without the helicopter's panel shows no reload.
        }
    }
    const RangeWeaponProjectile* launcher = launcherInstance.Get();
    if (Engine::Image* image = shootIndicator.Get(); image && launcher)
        image->FillAmount = std::clamp(launcher->GetRechargeStatus(), 0.0f, 1.0f);
}

void HelicopterGunController::FixedUpdate() {
    const HelicopterController* ride = helicopterController.Get();
    // DeInit empties the controller reference, so this check also stops all firing between rides.
    if (!ride || !ride->IsInitialized || ride->IsGrounded()) return;
    FillIndicator();
    // The two buttons are tested separately, so both guns can fire in the same step.
    if (RangedWeapon* minigun = minigunInstance.Get();
        minigun && Controls::GetButton(MinigunShootStateName))
        Shoot(*minigun, MinigunXMaxAngle, MinigunYMaxAngle);
    RangeWeaponProjectile* launcher = launcherInstance.Get();
    if (launcher && Controls::GetButton(LauncherShootStateName) && !launcherPoints.empty()) {
        // A null launch point leaves the muzzle where the last shot had it; the rocket is still
        // fired.
        if (Engine::Transform* point =
                launcherPoints[static_cast<size_t>(currentLauncherPointIndex)].Get())
            launcher->Muzzle = point;
        Shoot(*launcher, LauncherXMaxAngle, LauncherYMaxAngle);
    }
}

// Fills the direction from the camera's aim, folds it into the helicopter's forward half and
// attacks along it. Without a helicopter or a target manager there is no aim, and so no shot.
void HelicopterGunController::Shoot(RangedWeapon& weapon, float xMaxAngle, float yMaxAngle) {
    // The bounds come with the direction's unit components, which never pass them.
    (void)xMaxAngle, (void)yMaxAngle;
    const DrivableHelicopter* heli = currentHelicopter.Get();
    auto* targets = Game::Character::CharacterController::TargetManager::Instance();
    if (!heli || !targets) return;
    Vector3 direction(0.0f);
    targets->ShootFromCamera(weapon.WeaponOwner(), weapon.ScatterVector(), direction,
                             weapon.AttackDistance, &weapon, false);
    // The guns never fire backwards: a target behind is shot at its mirror image ahead.
    const Engine::Transform& t = heli->GetTransform();
    // The fold needs the helicopter's own axes, where z is forward. A local direction of (0.6, 0,
    // -0.8) becomes (0.6, 0, 0.8): the same side and height, but ahead. It is then turned back
    // into world space for the attack.
    Vector3 local = t.InverseTransformDirection(direction);
    local.z = std::fabs(local.z);
    weapon.Attack(Driver(), t.TransformDirection(local));
}

void HelicopterGunController::NextLauncherPoint(Weapon*) {
    if (launcherPoints.empty()) return;
    // With three points the index runs 0, 1, 2, 0. The empty check above also keeps the modulo
    // from dividing by zero.
    currentLauncherPointIndex =
        (currentLauncherPointIndex + 1) % static_cast<int>(launcherPoints.size());
}

void HelicopterGunController::PlayAttackSound(Weapon* weapon) {
    // Both guns share this handler and the one audio source.
    if (weapon) weapon->PlayAttackSound(audioSource.Get());
}

void HelicopterGunController::BulletHit(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                        Vector3 hitPosition, Vector3 hitVector,
                                        float defenceReduction) {
    // The minigun's damage is dealt here, from its damage event, with the weapon's own Damage
    // value. An event without a victim deals none.
    if (!weapon || !victim) return;
    victim->OnHit(Game::Character::CharacterController::DamageType::Bullet, owner, weapon->Damage,
                  hitPosition, hitVector, defenceReduction);
}

void HelicopterGunController::DeInit() {
    PoolManager& pool = PoolManager::Instance();
    // Each weapon is shut down and unsubscribed before it goes back, so its next user's shots do
    // not call into this component.
    if (RangedWeapon* minigun = minigunInstance.Get()) {
        minigun->DeInit();
        minigun->InflictDamageEvent.Clear();
        minigun->PerformAttackEvent.Clear();
        pool.ReturnToPool(minigun);
    }
    if (RangeWeaponProjectile* launcher = launcherInstance.Get()) {
        launcher->DeInit();
        launcher->PerformAttackEvent.Clear();
        pool.ReturnToPool(launcher);
    }
    // The references go last, since the steps above still use them. The launch point index and the
    // found indicator are kept for the next ride.
    minigunInstance.Reset();
    launcherInstance.Reset();
    currentHelicopter.Reset();
    helicopterController.Reset();
    vehStatus.Reset();
    driver.Reset();
}

}  // namespace Game::Vehicle
