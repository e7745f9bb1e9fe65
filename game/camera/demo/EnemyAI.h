// The melee enemies of the camera demos: they walk (or, once hurt, run) to the player on their
// path agent, strike every AttackTimeout seconds when near, and lie dead until the corpses pile
// up past a limit.
#pragma once

#include "engine/core/Object.h"
#include "game/character/damage/HitEntity.h"
#include "game/controls/input/InputFilter.h"

namespace Engine {
class NavMeshAgent;
}

namespace Game::Character {

class EnemyAI : public CharacterController::HitEntity {
public:
    enum class AnimationState { Idle = 0, Walk = 1, Run = 2, Attack = 3, Dead = 4 };

    // [Units: corpses] more than this many lying about and the oldest go after DeadTimeout.
    static constexpr int CorpseLimit = 10;
    // [Units: seconds] a corpse lies at least this long.
    static constexpr float DeadTimeout = 5.0f;
    // [Units: health] of each blow, as a bullet.
    static constexpr float AttackDamage = 10.0f;

    // [Units: metres] the player nearer than this is struck.
    float AttackDistance = 2.0f;
    // [Units: seconds] between two blows.
    float AttackTimeout = 1.0f;
    // Runs instead of walking; set by the first hit taken.
    bool Aggresive = false;

    // Shared by every enemy: the corpses lying in the scene.
    static int CorpseCounter() { return corpseCounter; }
    static void SetCorpseCounter(int count) { corpseCounter = count; }

    AnimationState AnimState() const { return animState; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnHit(CharacterController::DamageType damageType, CharacterController::HitEntity* owner,
               float damage, const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;

protected:
    // The kind's animation and speed for the state; nothing here.
    virtual void UpdateAnimState() {}
    // The speed blended towards the target, frame by frame.
    void BlendSpeed(float target);
    void StopAgent();

    Engine::Ref<Engine::NavMeshAgent> agent;
    float attackTimer = 0.0f;
    Engine::Ref<CharacterController::HitEntity> player;
    Input::InputFilter velocityFilter{10, 1.0f};
    // [Units: metres per second] the blended speed, and the speed the body moves at.
    float targetSpeed = 0.0f;
    float agentSpeed = 0.0f;
    float deadTimeout = 0.0f;
    AnimationState animState = AnimationState::Idle;
    static inline int corpseCounter = 0;

private:
    void Chase(const Engine::Vector3& playerPosition);
};

}  // namespace Game::Character
