/*
 * Extends the base ride with a pooled gun, mounted after the base Drive and handed back on both
 * GetOut and DeInit; ReturnGun finds an empty reference the second time and does nothing more. An
 * NPC the hull runs into takes a fixed crush damage, passed on with the current driver and the
 * first point of contact.
 */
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

void DrivableTank::Drive(Game::Character::CharacterController::Player& driver) {
    DrivableVehicle::Drive(driver);
    if (auto* cannon = MountRideGun<TankGunController>(GunController.Get(), gunControll))
        cannon->Init(*this, &driver);
}

void DrivableTank::ReturnGun() {
    ReturnRideGun(gunControll);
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
    // The first contact is read below, so a collision without contacts has to stop here.
    if (!collision.collider || collision.contacts.empty()) return;
    auto* npc = collision.collider->GetSceneObject().GetComponent<Game::Enemy::BaseStatusNPC>();
    if (!npc) return;
    const Engine::ContactPoint& contact = collision.contacts.front();
    npc->OnHit(Game::Character::CharacterController::DamageType::Collision, CurrentDriver.Get(),
               CrushDamage, contact.point, contact.normal, 0.0f);
}

}  // namespace Game::Vehicle
