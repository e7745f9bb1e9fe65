// A practice target that takes no damage and never dies: it adds up what hits it and reports
// the total and the damage per second for each period once the first hit came.
#pragma once

#include "game/character/damage/HitEntity.h"

class DPSMeter : public Game::Character::CharacterController::HitEntity {
public:
    // [Units: seconds] [Limits: > 0] the measuring period.
    float time = 10.0f;
    float curDmg = 0.0f;
    float timer = 0.0f;
    bool TimerStarted = false;

    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
    void FixedUpdate() override;
};
