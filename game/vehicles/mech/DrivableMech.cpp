/*
 * Ties the walking mech into the shared vehicle life cycle and adds what a walker needs: a body
 * that cannot tip while driven and a gun that exists just for the ride. Drive freezes the body and
 * mounts the gun, and GetOut undoes both. The gun also answers whether a shot direction is
 * allowed, which the animation asks through this class.
 */
#include "game/vehicles/mech/DrivableMech.h"

#include "engine/physics/Rigidbody.h"
#include "game/character/player/Player.h"
#include "game/core/pool/PoolManager.h"
#include "game/vehicles/mech/MechAnimationController.h"
#include "game/vehicles/mech/MechGunController.h"

namespace Game::Mech {

namespace {

bool GunPermits(const Engine::SceneObject& gun, const Engine::Vector3& direction) {
    const auto* guns = gun.GetComponent<MechGunController>();
    // An object without a gun controller sets no limit, so the answer is yes.
    return !guns || guns->DirectionPermittedForShooting(direction);
}

}  // namespace

void DrivableMech::Init() {
    Game::Vehicle::DrivableVehicle::Init();
    // The walker keeps the inertia of its own colliders.
    if (Engine::Rigidbody* body = MainRigidbody()) body->ResetInertiaTensor();
    if (!AnimationController) AnimationController = GetComponent<MechAnimationController>();
}

void DrivableMech::DeInit() {
    Game::Vehicle::DrivableVehicle::DeInit();
    if (Engine::Rigidbody* body = MainRigidbody()) body->ResetInertiaTensor();
    ReturnGun();
}

void DrivableMech::FreezeRotation(bool freeze) {
    Engine::Rigidbody* body = MainRigidbody();
    if (!body) return;
    // All three rotation bits are cleared before X and Z are set again, so position constraints
    // survive and yaw stays free for turning. Unfreezing leaves no rotation bit set.
    int constraints = body->Constraints() & ~Engine::FreezeRotation;
    if (freeze) constraints |= Engine::FreezeRotationX | Engine::FreezeRotationZ;
    body->SetConstraints(constraints);
}

void DrivableMech::Drive(Game::Character::CharacterController::Player& driver) {
    DrivableVehicle::Drive(driver);
    FreezeRotation(true);
    if (auto* guns = MountRideGun<MechGunController>(GunControllerPrefab.Get(), gunControll))
        guns->Init(*this, &driver);
}

void DrivableMech::ReturnGun() {
    ReturnRideGun(gunControll);
}

void DrivableMech::GetOut() {
    DrivableVehicle::GetOut();
    FreezeRotation(false);
    ReturnGun();
}

bool DrivableMech::DirectionPermittedForShooting(const Engine::Vector3& direction) const {
    const Engine::SceneObject* gun = gunControll.Get();
    return !gun || GunPermits(*gun, direction);
}

}  // namespace Game::Mech
