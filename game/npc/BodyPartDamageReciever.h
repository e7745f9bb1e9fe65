// A hit box on one body part of an NPC: it takes no health itself but passes every hit on to the
// entity it belongs to, weighted by the part (a head counts more), melee blows unweighted.
#pragma once

#include "game/character/damage/HitEntity.h"

namespace Game::Enemy {

class BodyPartDamageReciever : public Game::Character::CharacterController::HitEntity {
public:
    // The entity that takes the damage.
    Engine::Ref<Game::Character::CharacterController::HitEntity> RerouteEntity;
    // [Limits: 0 <= value] the weight of every hit but melee blows.
    float DamageCounter = 1.0f;

    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
};

}  // namespace Game::Enemy
