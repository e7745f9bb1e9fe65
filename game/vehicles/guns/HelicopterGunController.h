// The helicopter's guns: a minigun under its nose and a rocket launcher that fires from its
// launch points in turn, both aimed through the crosshair into the helicopter's forward half and
// fired only while it flies off the ground.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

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

class DrivableHelicopter;
class HelicopterController;
class VehicleStatus;

class HelicopterGunController : public Engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr const char* MinigunShootStateName = "Fire";
    static constexpr const char* LauncherShootStateName = "Fire2";
    // [Units: degrees] passed with each shot; the direction's components never exceed them.
    static constexpr float MinigunXMaxAngle = 45.0f;
    static constexpr float MinigunYMaxAngle = 70.0f;
    static constexpr float LauncherXMaxAngle = 10.0f;
    static constexpr float LauncherYMaxAngle = 70.0f;

    // A ranged weapon's template, and a projectile launcher's.
    Engine::Ref<Engine::SceneObject> MinigunPrefab;
    Engine::Ref<Engine::SceneObject> LauncherPrefab;
    // The guns' attack sounds.
    Engine::Ref<Engine::AudioSource> audioSource;

    // Called by the helicopter's ride start, after the controller is mounted below it.
    void Init(DrivableHelicopter& helicopter, HitEntity* driver);
    // Puts both weapons back into their pools.
    void DeInit();

    // The launch point the next rocket leaves from; it carries over from ride to ride.
    int CurrentLauncherPointIndex() const { return currentLauncherPointIndex; }
    Game::Weapons::RangedWeapon* Minigun() const;
    Game::Weapons::RangeWeaponProjectile* Launcher() const;

    void FixedUpdate() override;

private:
    void Shoot(Game::Weapons::RangedWeapon& weapon, float xMaxAngle, float yMaxAngle);
    void NextLauncherPoint(Game::Weapons::Weapon* weapon);
    void PlayAttackSound(Game::Weapons::Weapon* weapon);
    void BulletHit(Game::Weapons::Weapon* weapon, HitEntity* owner, HitEntity* victim,
                   Engine::Vector3 hitPosition, Engine::Vector3 hitVector, float defenceReduction);
    HitEntity* Driver() const;
    void FillIndicator();

    std::vector<Engine::Ref<Engine::Transform>> launcherPoints;
    int currentLauncherPointIndex = 0;
    Engine::Ref<Game::Weapons::RangedWeapon> minigunInstance;
    Engine::Ref<Game::Weapons::RangeWeaponProjectile> launcherInstance;
    Engine::Ref<DrivableHelicopter> currentHelicopter;
    Engine::Ref<HelicopterController> helicopterController;
    Engine::Ref<VehicleStatus> vehStatus;
    Engine::Ref<Engine::Image> shootIndicator;
    bool indicatorLooked = false;
    Engine::Ref<HitEntity> driver;
};

}  // namespace Game::Vehicle
