#include "game/vehicles/DrivableTank.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/damage/DamageType.h"
#include "game/character/player/Player.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/guns/TankGunController.h"

namespace Game::Vehicle {

namespace {

// The gun controller of a ride starts aiming for its driver, and stops when it goes back.
void InitGun(Engine::SceneObject& gun, DrivableTank& tank,
             Game::Character::CharacterController::HitEntity& driver) {
    if (auto* cannon = gun.GetComponent<TankGunController>()) cannon->Init(tank, &driver);
}

void DeInitGun(Engine::SceneObject& gun) {
    if (auto* cannon = gun.GetComponent<TankGunController>()) cannon->DeInit();
}

}  // namespace

void DrivableTank::Drive(Game::Character::CharacterController::Player& driver) {
    DrivableVehicle::Drive(driver);
    Engine::SceneObject* prefab = GunController.Get();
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

void DrivableTank::ReturnGun() {
    if (Engine::SceneObject* gun = gunControll.Get()) PoolManager::Instance().ReturnToPool(gun);
    gunControll.Reset();
}

void DrivableTank::GetOut() {
    DrivableVehicle::GetOut();
    ReturnGun();
}

void DrivableTank::DeInit() {
    DrivableVehicle::DeInit();
    ReturnGun();
}

void DrivableTank::OnCollisionSpecific(const Engine::Collision& collision) {
    if (!collision.collider || collision.contacts.empty()) return;
    auto* npc = collision.collider->GetSceneObject().GetComponent<Game::Enemy::BaseStatusNPC>();
    if (!npc) return;
    const Engine::ContactPoint& contact = collision.contacts.front();
    npc->OnHit(Game::Character::CharacterController::DamageType::Collision, CurrentDriver.Get(),
               CrushDamage, contact.point, contact.normal, 0.0f);
}

}  // namespace Game::Vehicle
