#include "game/vehicles/mech/DrivableMech.h"

#include "engine/physics/Rigidbody.h"
#include "game/character/player/Player.h"
#include "game/core/pool/PoolManager.h"
#include "game/vehicles/mech/MechAnimationController.h"
#include "game/vehicles/mech/MechGunController.h"

namespace Game::Mech {

namespace {

// The gun controller of a ride starts aiming for the mech, and stops when it goes back.
void InitGun(Engine::SceneObject& gun, DrivableMech& mech,
             Game::Character::CharacterController::HitEntity& driver) {
    if (auto* guns = gun.GetComponent<MechGunController>()) guns->Init(mech, &driver);
}

void DeInitGun(Engine::SceneObject& gun) {
    if (auto* guns = gun.GetComponent<MechGunController>()) guns->DeInit();
}

bool GunPermits(const Engine::SceneObject& gun, const Engine::Vector3& direction) {
    const auto* guns = gun.GetComponent<MechGunController>();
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
    int constraints = body->Constraints() & ~Engine::FreezeRotation;
    if (freeze) constraints |= Engine::FreezeRotationX | Engine::FreezeRotationZ;
    body->SetConstraints(constraints);
}

void DrivableMech::Drive(Game::Character::CharacterController::Player& driver) {
    DrivableVehicle::Drive(driver);
    FreezeRotation(true);
    Engine::SceneObject* prefab = GunControllerPrefab.Get();
    if (!prefab || gunControll) return;
    Engine::SceneObject* gun = PoolManager::Instance().GetFromPool(*prefab);
    if (!gun) return;
    gunControll = gun;
    PoolManager::Instance().AddBeforeReturnEvent(gun, [](Engine::SceneObject& o) { DeInitGun(o); });
    gun->GetTransform().SetParent(&GetTransform(), false);
    gun->GetTransform().SetLocalPosition(Engine::Vec3::Zero);
    gun->GetTransform().SetLocalRotation(Engine::Quat::Identity);
    InitGun(*gun, *this, driver);
}

void DrivableMech::ReturnGun() {
    if (Engine::SceneObject* gun = gunControll.Get()) PoolManager::Instance().ReturnToPool(gun);
    gunControll.Reset();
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
