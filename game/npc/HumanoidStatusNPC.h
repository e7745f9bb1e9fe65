// The health of a humanoid NPC: besides the base NPC's alarm, an attack or a kill by the player
// is reported as a crime.
#pragma once

#include "game/npc/BaseStatusNPC.h"

namespace Game::Enemy {

class HumanoidStatusNPC : public BaseStatusNPC {
public:
    bool Ragdollable = true;
    // [Units: seconds] a death ragdoll stays before it goes back to the pool; 0 keeps it.
    float RagdollDestroyTime = 0.0f;

    void DeInit() override;
    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;
};

}  // namespace Game::Enemy
