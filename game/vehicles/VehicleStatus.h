// The health of a vehicle: its hit entity. Destroyed, it kills its driver, throws the player out
// and goes back to the pool.
#pragma once

#include "game/character/damage/HitEntity.h"

namespace Game::Vehicle {

class DrivableVehicle;

class VehicleStatus : public Game::Character::CharacterController::HitEntity {
public:
    // An armoured vehicle protects its driver.
    bool IsArmored = false;

    // The body this status belongs to, found among the parents on first use.
    DrivableVehicle* Vehicle() const;
    // Who drives: the owner of the vehicle's hits on others; null when empty.
    Game::Character::CharacterController::HitEntity* GetVehicleDriver() const;
    // Gives the driver its faction, or none.
    void SetFaction(Game::Character::CharacterController::Faction faction) { Faction = faction; }

    // The car takes the robot's health itself: its hits become the robot's. Given a new health,
    // the car has its own again.
    void ShareHealthOf(Game::Character::CharacterController::HitEntity& robot);
    void GiveOwnHealth();
    Game::Character::CharacterController::HitEntity* HealthOwner() const {
        return healthOwner.Get();
    }

    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;

    bool IsBurning() const { return burned; }

private:
    bool burned = false;
    mutable Engine::Ref<DrivableVehicle> vehicle;
    Engine::Ref<Game::Character::CharacterController::HitEntity> healthOwner;
    float ownMaxHealth = 100.0f;
};

}  // namespace Game::Vehicle
