// The driver of a ragdoll phase: it remembers the hidden body and, when the phase ends, hands
// back to it, alive or dead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/character/damage/HitEntity.h"

namespace Game::Enemy {

class RagdollStatus;

enum class RagdollState : int {
    Animated = 0,
    Ragdolled = 1,
    BlendToAnim = 2,
};

// Put on the hips of a ragdoll whose body will not get up.
class RagdollMark : public Engine::Component {};

class RagdollWakeUper : public Engine::Component {
public:
    RagdollState CurrentState = RagdollState::Ragdolled;

    // Starts the phase for the hidden body.
    void Init(Engine::SceneObject& rootObject, float maxHp, float currentHp,
              const Game::Character::CharacterController::Defence& defence,
              Game::Character::CharacterController::Faction faction);
    // Ends the phase for good: the body is placed where the ragdoll lies and either dies
    // (running its death handling when asked) or comes back with the ragdoll's health.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);
    Game::Character::CharacterController::HitEntity* OriginHitEntity() const {
        return mainHitEntity.Get();
    }

private:
    Engine::Transform* Hips() const;

    Engine::Ref<Engine::SceneObject> mainObject;
    Engine::Ref<Game::Character::CharacterController::HitEntity> mainHitEntity;
    Engine::Ref<RagdollStatus> rdStatus;
    // [Units: seconds] a dead ragdoll stays.
    float ragDollDestroyTime = 0.0f;
};

}  // namespace Game::Enemy
