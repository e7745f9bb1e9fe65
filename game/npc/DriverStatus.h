// The damage proxy of whoever drives a vehicle: it stands in the seat for the player or for an
// NPC driver, takes the hits that reach the driver and hands the player's on to the hero.
#pragma once

#include "game/character/damage/HitEntity.h"

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Vehicle {
class DummyDriver;
}

namespace Game::Enemy {

class DriverStatus : public Game::Character::CharacterController::HitEntity {
public:
    bool IsPlayer = false;
    // An armoured vehicle keeps every hit but the instant ones from its driver.
    bool InArmoredVehicle = false;

    // A driver takes the seat: the proxy copies the health, defence and faction of the player or
    // of the NPC a seated dummy stands for.
    void Init(Engine::SceneObject* driver, bool vulnerable);
    Game::Character::CharacterController::Player* PlayerScript() const;

    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
    // The player dies in the car, or the dummy at the wheel; the proxy goes back to its pool.
    void OnDie() override;

private:
    Engine::Ref<Game::Character::CharacterController::Player> playerScript;
    Engine::Ref<Game::Vehicle::DummyDriver> dummyDriver;
};

}  // namespace Game::Enemy
