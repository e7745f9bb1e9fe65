#include "game/vehicles/VehicleStatus.h"

#include "engine/core/Transform.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/DrivableVehicle.h"

namespace Game::Vehicle {

using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::HitEntity;

DrivableVehicle* VehicleStatus::Vehicle() const {
    if (!vehicle) {
        for (const Engine::Transform* t = &GetTransform(); t; t = t->Parent())
            if (auto* body = t->GetSceneObject().GetComponent<DrivableVehicle>()) {
                vehicle = body;
                break;
            }
    }
    return vehicle.Get();
}

HitEntity* VehicleStatus::GetVehicleDriver() const {
    const DrivableVehicle* body = Vehicle();
    if (!body) return nullptr;
    return body->CurrentDriver.Get();
}

void VehicleStatus::ShareHealthOf(HitEntity& robot) {
    if (!healthOwner) ownMaxHealth = Health.Max;
    healthOwner = &robot;
    Health = robot.Health;
    Defence.Set(robot.Defence);
    Faction = robot.Faction;
}

void VehicleStatus::GiveOwnHealth() {
    healthOwner.Reset();
    Health = Game::Character::Stats::CharacterStat(Health.Name, ownMaxHealth, 0.0f);
    Health.Setup();
}

void VehicleStatus::OnHit(Game::Character::CharacterController::DamageType damageType,
                          HitEntity* owner, float damage, const Engine::Vector3& hitPos,
                          const Engine::Vector3& hitVector, float defenceReduction) {
    if (HitEntity* robot = healthOwner.Get()) {
        // One health for both forms: the robot takes the hit, the car shows it.
        robot->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        Health.Current = robot->Health.Current;
        return;
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void VehicleStatus::OnDie() {
    if (Dead) return;
    HitEntity::OnDie();
    DrivableVehicle* body = Vehicle();
    if (!body) return;
    HitEntity* killer = LastHitOwner.Get();
    if (Game::Enemy::DriverStatus* driver = body->CurrentDriver.Get()) driver->Die(killer);
    // A player still inside (an immortal hero, a robot's car) is thrown out beside the wreck
    // and dies with it.
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions && interactions->inVehicle &&
        interactions->LastDrivableVehicle.Get() == body) {
        interactions->InstantExitVehicle(false);
        if (auto* hero = interactions->Player()) {
            hero->GetTransform().SetPosition(body->GetTransform().Position() -
                                             body->GetTransform().Right());
            hero->Die();
        }
    }
    if (!PoolManager::Instance().ReturnToPool(&body->GetSceneObject()))
        body->GetSceneObject().SetActive(false);
}

}  // namespace Game::Vehicle
