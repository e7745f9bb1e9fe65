/*
 * Aims a tank's tower and barrel at the point under the camera's aim and fires its cannon. Init
 * takes the tank's parts, mounts a pooled cannon and sets up the tower's body and hinge. The fixed
 * step then turns the tower by torque and the barrel by rotation, while the frame update shows the
 * recharge and reads the fire button. A shot returns through the cannon's attack event to
 * CannonShot for sound, effects, recoil and recharge. DeInit ends the ride and gives the cannon
 * back.
 */
#include "game/vehicles/guns/TankGunController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/WeaponManager.h"
#include "game/controls/panels/Controls.h"
#include "game/controls/panels/TankControlPanel.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/core/util/GameException.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/VehicleController.h"

namespace Game::Vehicle {

namespace Vec3 = Engine::Vec3;
using Engine::Vector3;
using Game::Weapons::RangedWeapon;
using Game::Weapons::Weapon;

Game::Weapons::RangedWeapon* TankGunController::Cannon() const {
    return tankWeapon.Get();
}

void TankGunController::Init(DrivableTank& tank, HitEntity* driver) {
    currentTank = &tank;
    currTankController = tank.controller.Get();
    Tower = tank.Tower;
    MainGun = tank.MainGun;
    MainGunOut = tank.MainGunOut;
    Engine::SceneObject* out = MainGunOut.Get();
    if (Engine::SceneObject* prefab = LauncherPrefab.Get(); prefab && out) {
        if (auto* cannon = PoolManager::Instance().GetFromPool<RangedWeapon>(*prefab)) {
            Engine::Transform& t = cannon->GetTransform();
            t.SetParent(&out->GetTransform(), false);
            t.SetLocalPosition(Vec3::Zero);
            t.SetLocalRotation(Engine::Quat::Identity);
            cannon->Init();
            cannon->SetWeaponOwner(driver);
            // The cannon comes from a pool, so listeners left from earlier use are dropped before
            // this one is added.
            cannon->PerformAttackEvent.Clear();
            cannon->PerformAttackEvent.Add(
                Weapon::AttackEvent::CallbackType::Of(this, &TankGunController::CannonShot));
            tankWeapon = cannon;
        }
    }
    Engine::SceneObject* tower = Tower.Get();
    // Without a tower, body and joint become null, and the steps that use them are skipped.
    rigidBody = tower ? tower->GetComponent<Engine::Rigidbody>() : nullptr;
    // Torque is added on every fixed step while aiming, so this cap bounds how fast the tower can
    // spin.
    if (Engine::Rigidbody* body = rigidBody.Get())
        body->SetMaxAngularVelocity(MaximumAngularVelocity);
    joint = tower ? tower->GetComponent<Engine::HingeJoint>() : nullptr;
    if (Engine::HingeJoint* hinge = joint.Get()) {
        if (UseLimitsForRotation) {
            // The hinge's present limits are copied and just min and max replaced, so the other
            // settings are written back unchanged. A limit of 60 allows -60 to 60.
            jointRotationLimit = hinge->Limits();
            jointRotationLimit.min = -static_cast<float>(MaximumRotaitonLimit);
            jointRotationLimit.max = static_cast<float>(MaximumRotaitonLimit);
            hinge->SetLimits(jointRotationLimit);
            hinge->SetUseLimits(true);
        } else {
            hinge->SetUseLimits(false);
        }
    }
}

// False once DeInit has emptied the controller, which stops both aiming and firing.
bool TankGunController::EngineOn() const {
    const VehicleController* ride = currTankController.Get();
    return ride && ride->IsInitialized && ride->EngineEnabled();
}

float TankGunController::TowerTorqueTowards(const Vector3& point) const {
    const Engine::SceneObject* tower = Tower.Get();
    if (!tower) return 0.0f;
    // In the tower's own space x is the sideways offset, so its sign picks the turning direction.
    const Vector3 v = tower->GetTransform().InverseTransformPoint(point);
    const float length = Vec3::Magnitude(v);
    // A point at the tower itself gives no side to turn to.
    if (length <= 0.0f) return 0.0f;
    // Dividing by the distance makes the torque depend on direction alone. A local point (3, 0, 4)
    // has length 5 and gives 0.6 of RotationTorque; a point dead ahead gives none, so the push
    // fades as the tower lines up.
    return static_cast<float>(RotationTorque) * v.x / length;
}

// Limits a pitch in radians, given as 0 to 2 Pi, where a raised barrel lies in the upper half. A
// pitch of 6.0 becomes about -0.28 and is held at or above -MaxElevationLimit, while a lowered one
// such as 0.3 is capped at MinElevationLimit. Zero passes through unchanged.
float TankGunController::ClampElevation(float pitch) const {
    if (pitch > 0.0f && pitch < Pi) return std::min(pitch, MinElevationLimit);
    if (pitch > Pi && pitch < 2.0f * Pi) return std::max(pitch - 2.0f * Pi, -MaxElevationLimit);
    return pitch;
}

void TankGunController::FixedUpdate() {
    RangedWeapon* cannon = tankWeapon.Get();
    auto* targets = Game::Character::CharacterController::TargetManager::Instance();
    if (!EngineOn() || !cannon || !targets) return;
    Vector3 direction(0.0f);
    const Vector3 aimed = targets
                              ->ShootFromCamera(cannon->WeaponOwner(), cannon->ScatterVector(),
                                                direction, cannon->AttackDistance, cannon, false)
                              .HitPosition;
    // The torque acts about the tower's own y axis, so it still turns sideways when the tank
    // stands on a slope.
    if (Engine::Rigidbody* body = rigidBody.Get())
        body->AddRelativeTorque({0.0f, TowerTorqueTowards(aimed), 0.0f});
    Engine::SceneObject* gun = MainGun.Get();
    if (!gun) return;
    Engine::Transform& barrel = gun->GetTransform();
    const Vector3 look = aimed - barrel.Position();
    // A zero vector has no direction to look along; the barrel then keeps its rotation and is just
    // clamped below.
    if (Vec3::SqrMagnitude(look) > 0.0f)
        barrel.SetRotation(Engine::Quat::Slerp(
            barrel.Rotation(), Engine::Quat::LookRotation(look),
            Engine::Time::FixedDeltaTime() * static_cast<float>(MainGunSlerpSpeed)));
    // This must follow the slerp, which turns the barrel in world space and can bring in yaw and
    // roll. Keeping just the limited pitch leaves the sideways aim to the tower's torque.
    barrel.SetLocalEulerAngles({ClampElevation(barrel.LocalEulerAngles().x), 0.0f, 0.0f});
}

void TankGunController::Update() {
    RangedWeapon* cannon = tankWeapon.Get();
    if (!EngineOn() || !cannon) return;
    if (!indicatorLooked) {
        // Marked before the try, so a missing panel is looked up once and not on every frame.
        indicatorLooked = true;
        try {
            shootIndicator = TankControlPanel::Instance().ReloadIndicator;
        } catch (const Game::GameException&) {
            // A scene without the tank's panel shows no reload.
        }
    }
    if (Engine::Image* image = shootIndicator.Get())
        image->FillAmount = std::clamp(cannon->GetRechargeStatus(), 0.0f, 1.0f);
    // The shot follows the mounted cannon's forward direction and not the camera's, so it goes
    // where the gun faces even while that still lags behind the aim.
    if (Controls::GetButton(ShootStateName))
        cannon->Attack(cannon->WeaponOwner(), cannon->GetTransform().Forward());
}

void TankGunController::CannonShot(Weapon* weapon) {
    // The event passes the base weapon type, but the sound, effect and recharge below need a
    // ranged one.
    auto* cannon = dynamic_cast<RangedWeapon*>(weapon);
    if (!cannon) return;
    const Engine::Vector3 at = cannon->GetTransform().Position();
    if (auto* sounds = Game::GlobalComponent::PointSoundManager::Instance())
        sounds->PlayCustomClipAtPoint(at, cannon->SoundAttack);
    if (auto* effects = Game::Weapons::WeaponManager::Instance())
        effects->StartShootSFX(&cannon->GetTransform(), cannon->ShotSfx);
    // The kick is a push on the tower's mass: an instant speed of this many metres per second
    // would tear the tower off its hinge.
    if (Engine::Rigidbody* body = rigidBody.Get(); body && Tower)
        body->AddForce(-Tower->GetTransform().Forward() * static_cast<float>(FirekickForce),
                       Engine::ForceMode::Impulse);
    // The recharge is called from the attack handler, so it follows the shot and not the button.
    cannon->RechargeCall();
}

void TankGunController::DeInit() {
    RangedWeapon* cannon = tankWeapon.Get();
    if (cannon) {
        // Shut down and unsubscribed before the return to the pool below, so a later user's shots
        // do not reach this tank.
        cannon->DeInit();
        cannon->PerformAttackEvent.Clear();
    }
    // The barrel is left raised.
    if (Engine::SceneObject* gun = MainGun.Get()) {
        Engine::Transform& barrel = gun->GetTransform();
        // The heading and roll are read back and kept, so just the pitch changes. Negative pitch
        // is up.
        const Vector3 e = barrel.EulerAngles();
        barrel.SetEulerAngles({-MaxElevationLimit, e.y, e.z});
    }
    if (cannon) PoolManager::Instance().ReturnToPool(cannon);
    // Emptying these makes EngineOn false and the cannon null, so both updates return early until
    // the next Init.
    tankWeapon.Reset();
    currTankController.Reset();
    currentTank.Reset();
    rigidBody.Reset();
    joint.Reset();
}

}  // namespace Game::Vehicle
