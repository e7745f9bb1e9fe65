// The health of a city NPC: raises the alarm around itself when hit and goes back to the pool
// when it dies.
#pragma once

#include "engine/core/Object.h"
#include "game/character/damage/HitEntity.h"
#include "game/core/pool/IInitable.h"

namespace Game::Enemy {

class BaseNPC;

class BaseStatusNPC : public Game::Character::CharacterController::HitEntity, public IInitable {
public:
    // [Units: metres] alarm radius on a hit.
    static constexpr float AlarmShoutRange = 20.0f;

    // The NPC's behaviour root, found on the same object when the component wakes.
    Engine::Ref<Game::Enemy::BaseNPC> BaseNPC;

    void Awake() override;
    void Init() override;
    void DeInit() override {}
    // The registry's alarms land here and go on to the NPC, which flees or fights.
    virtual void OnStatusAlarm(Game::Character::CharacterController::HitEntity* disturber);
    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;
};

}  // namespace Game::Enemy
