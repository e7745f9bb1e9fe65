// The humanoid damageable body, player and NPC alike; so far its hit, which alarms the NPCs
// around, and the marks the registry and the ragdoll read.
#pragma once

#include "game/character/damage/HitEntity.h"

namespace Game::Character::CharacterController {

class Human : public HitEntity {
public:
    // [Units: metres] the NPCs within learn who attacked.
    static constexpr float AlarmShoutRange = 20.0f;

    // Not the local player's body.
    bool Remote = false;
    // [Units: seconds] a ragdoll that will not get up stays; 0 = for good.
    float DestroyTime = 0.0f;

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Engine::Vector3& hitPos,
               const Engine::Vector3& hitVector, float defenceReduction) override;
};

}  // namespace Game::Character::CharacterController
