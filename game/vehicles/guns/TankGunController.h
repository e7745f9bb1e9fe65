// The tank's cannon: its tower turns on a hinge towards the crosshair's aim point, its barrel
// follows within its elevation limits, and it fires while the engine runs, kicking the tower
// back.
//
// Fixed step: aim (tower torque, barrel, elevation). Frame: reload indicator, fire.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {
class HingeJoint;
class Image;
class Rigidbody;
}  // namespace Engine

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {
class RangedWeapon;
class Weapon;
}  // namespace Game::Weapons

namespace Game::Vehicle {

class DrivableTank;
class VehicleController;

class TankGunController : public Engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr const char* ShootStateName = "Fire";
    // [Units: seconds]
    static constexpr float ShootEffectDestroyTime = 3.0f;
    // [Units: degrees] half a turn.
    static constexpr float Pi = 180.0f;

    // Taken from the tank at the ride's start.
    Engine::Ref<Engine::SceneObject> Tower;
    Engine::Ref<Engine::SceneObject> MainGun;
    Engine::Ref<Engine::SceneObject> MainGunOut;
    // The cannon's template: a ranged weapon.
    Engine::Ref<Engine::SceneObject> LauncherPrefab;
    // [Units: newton seconds] the tower's kick back at each shot.
    int FirekickForce = 500;
    // [Units: newton metres] the tower's turning torque at a target straight to the side.
    int RotationTorque = 100;
    // [Units: per second] how fast the barrel follows the aim point.
    int MainGunSlerpSpeed = 5;
    // [Units: radians per second] the tower's turning limit.
    float MaximumAngularVelocity = 1.0f;
    // [Units: degrees] [Limits: 0..180] either way of the hull's forward.
    int MaximumRotaitonLimit = 160;
    // [Units: degrees] [Limits: 0..90] below and above the tower's level.
    float MinElevationLimit = 10.0f;
    float MaxElevationLimit = 25.0f;
    bool UseLimitsForRotation = true;

    // Called by the tank's ride start, after the controller is mounted below it.
    void Init(DrivableTank& tank, HitEntity* driver);
    // Raises the barrel and puts the cannon back into its pool.
    void DeInit();

    Game::Weapons::RangedWeapon* Cannon() const;
    // The tower's turning torque towards the point: zero straight ahead, and with nothing to
    // aim at (the point at the tower itself).
    float TowerTorqueTowards(const Engine::Vector3& point) const;
    // The barrel's local pitch within the limits: [Units: degrees, 0..360 as the transform
    // reads it]; downwards positive up to MinElevationLimit, upwards negative down to
    // -MaxElevationLimit.
    float ClampElevation(float pitch) const;

    void FixedUpdate() override;
    void Update() override;

private:
    bool EngineOn() const;
    void CannonShot(Game::Weapons::Weapon* weapon);

    Engine::Ref<Engine::Rigidbody> rigidBody;
    Engine::Ref<Game::Weapons::RangedWeapon> tankWeapon;
    Engine::Ref<Engine::HingeJoint> joint;
    Engine::JointLimits jointRotationLimit;
    Engine::Ref<Engine::Image> shootIndicator;
    bool indicatorLooked = false;
    Engine::Ref<VehicleController> currTankController;
    Engine::Ref<DrivableTank> currentTank;
};

}  // namespace Game::Vehicle
