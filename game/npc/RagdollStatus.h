// The damage entity of a whole ragdoll that may still get up; it counts as a living ragdoll
// with the registry for as long as its phase lasts.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/character/damage/HitEntity.h"

namespace Game::Enemy {

class RagdollWakeUper;

class RagdollStatus : public Game::Character::CharacterController::HitEntity {
public:
    // The wake-up driver on the same object.
    Engine::Ref<RagdollWakeUper> wakeUper;
    // The ragdoll's root object.
    Engine::Ref<Engine::SceneObject> mainRootObject;

    void Awake() override;
    // Starts a ragdoll phase with the hidden body's health, defence and side.
    void Init(float maxHp, float currentHp,
              const Game::Character::CharacterController::Defence& defence,
              Engine::SceneObject& rootObject,
              Game::Character::CharacterController::Faction faction);
    // Ends the phase.
    void DeInit();
};

}  // namespace Game::Enemy
