// The walking mech's guns: two laser guns on "Fire" and a missile launcher on "Fire2", aimed
// through the crosshair; with limited shot directions the lasers fire only within their arc.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class AudioSource;
class Image;
}  // namespace Engine

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {
class RangedWeapon;
class RangeWeaponProjectile;
class Weapon;
}  // namespace Game::Weapons

namespace Game::Vehicle {
class VehicleStatus;
}

namespace Game::Mech {

class DrivableMech;

class MechGunController : public Engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr const char* FirstWeaponShootStateName = "Fire";
    static constexpr const char* SecondWeaponShootStateName = "Fire2";

    bool LimitedShotDirections = false;
    // [Units: degrees] [Limits: 0..90] to either side of the arc's middle.
    int PermittedAngleForShooting = 25;
    // The laser guns' template and the launcher's.
    Engine::Ref<Engine::SceneObject> RangedWeaponPrefab;
    Engine::Ref<Engine::SceneObject> LauncherPrefab;
    Engine::Ref<Engine::AudioSource> audioSource;

    // Called by the mech's ride start, after the controller is mounted below it.
    void Init(DrivableMech& mech, HitEntity* driver);
    // Puts the three weapons back into their pools.
    void DeInit();
    // Whether a laser shot may go along the direction.
    bool DirectionPermittedForShooting(const Engine::Vector3& direction) const;

    Game::Weapons::RangedWeapon* Laser(int index) const;
    Game::Weapons::RangeWeaponProjectile* Launcher() const;

    void Update() override;

private:
    void LauncherShot();
    void LaserShot(Game::Weapons::RangedWeapon& gun);
    void PlayAttackSound(Game::Weapons::Weapon* weapon);
    void LauncherAttack(Game::Weapons::Weapon* weapon);
    void BulletHit(Game::Weapons::Weapon* weapon, HitEntity* owner, HitEntity* victim,
                   Engine::Vector3 hitPosition, Engine::Vector3 hitVector, float defenceReduction);

    Engine::Ref<Game::Weapons::RangedWeapon> rangedWeapon1;
    Engine::Ref<Game::Weapons::RangedWeapon> rangedWeapon2;
    Engine::Ref<Game::Weapons::RangeWeaponProjectile> rangeWeaponProjectile;
    Engine::Ref<Engine::Image> RechargeIndicator;
    Engine::Ref<Game::Vehicle::VehicleStatus> vehStatus;
    Engine::Ref<DrivableMech> currentMech;
    Engine::Ref<HitEntity> driver;
};

}  // namespace Game::Mech
