/*
 * Runs an enemy that chases the player, strikes when near and leaves a body when killed. Update
 * picks the state from the player's distance, moves the enemy through Chase, and then lets
 * UpdateAnimState, which a subclass can override, turn the state into clips and speed. FixedUpdate
 * only turns the enemy towards the player during an attack. Once OnDie has run, Update does
 * nothing but wait to remove the body.
 */
#include "game/camera/demo/EnemyAI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/character/registry/EntityManager.h"

namespace Game::Character {

using CharacterController::DamageType;
using CharacterController::HitEntity;
using Engine::Vector3;

void EnemyAI::Start() {
    Initialization(true);
    agent = GetComponent<Engine::NavMeshAgent>();
    // The agent only finds the way; the enemy moves itself at its state's speed.
    if (Engine::NavMeshAgent* a = agent.Get()) a->UpdatePosition = a->UpdateRotation = false;
    player = Extras::EntityManager::Instance().Player();
    velocityFilter = Input::InputFilter(10, 1.0f);
}

void EnemyAI::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (Dead) {
        deadTimeout += dt;
        // Both conditions must hold: an old body stays while the count is within CorpseLimit, and
        // goes in the first frame the count exceeds it.
        if (deadTimeout > DeadTimeout && corpseCounter > CorpseLimit) {
            Engine::Destroy(&GetSceneObject());
            --corpseCounter;
            // Counted once: the object goes at the end of the frame.
            deadTimeout = -Engine::Mathf::Infinity;
        }
        return;
    }
    const HitEntity* target = player.Get();
    if (!target || target->Dead) {
        animState = AnimationState::Idle;
    } else {
        const Vector3 at = target->GetTransform().Position();
        if (Engine::Vec3::Distance(at, GetTransform().Position()) < AttackDistance) {
            animState = AnimationState::Attack;
            StopAgent();
            // Runs only within reach, so a player who steps out and returns meets the time that
            // was left. Each strike then waits AttackTimeout.
            attackTimer -= dt;
            if (attackTimer < 0.0f) {
                const Engine::Transform& t = GetTransform();
                // Called through the ref because target is const. The hit point lies 1 m ahead of
                // the enemy and half a metre up.
                player->OnHit(DamageType::Bullet, this, AttackDamage,
                              t.Position() + t.Forward() + Engine::Vec3::Up * 0.5f,
                              Engine::Vec3::Zero, 0.0f);
                attackTimer = AttackTimeout;
            }
        } else {
            Chase(at);
        }
    }
    // Comes after the state is settled, so the clip matches this frame's decision.
    UpdateAnimState();
}

void EnemyAI::Chase(const Vector3& playerPosition) {
    Engine::NavMeshAgent* a = agent.Get();
    if (!a || !a->IsOnNavMesh()) {
        animState = AnimationState::Idle;
        return;
    }
    Engine::Transform& t = GetTransform();
    // The agent does not move the enemy, so it needs the real position before it plans from there.
    a->SetNextPosition(t.Position());
    // Lifts the stop left by an attack or by standing idle.
    a->Resume();
    a->SetDestination(playerPosition);
    if (!a->HasPath()) {
        animState = AnimationState::Idle;
        return;
    }
    animState = Aggresive ? AnimationState::Run : AnimationState::Walk;
    const Vector3 way = a->SteeringTarget() - t.Position();
    velocityFilter.AddSample({way.x, way.z});
    const Engine::Vector2 v = velocityFilter.GetValue();
    const Vector3 direction = Engine::Vec3::Normalize(Vector3(v.x, 0.0f, v.y));
    t.SetPosition(t.Position() + direction * agentSpeed * Engine::Time::DeltaTime());
    // With no direction there is nothing to face, so the last rotation stays.
    if (Engine::Vec3::SqrMagnitude(direction) > 0.0f)
        t.SetRotation(Engine::Quat::LookRotation(direction));
}

void EnemyAI::FixedUpdate() {
    // While chasing, the enemy is turned by Chase instead.
    if (Dead || animState != AnimationState::Attack) return;
    const HitEntity* target = player.Get();
    if (!target) return;
    Engine::Transform& t = GetTransform();
    Vector3 toPlayer = target->GetTransform().Position() - t.Position();
    // Keeps the turn level, so a player standing higher or lower does not tilt the enemy.
    toPlayer.y = 0.0f;
    if (Engine::Vec3::SqrMagnitude(toPlayer) < 1e-6f) return;
    // Turns by a share of the remaining angle: a step of 0.02 s covers a fifth of it.
    t.SetRotation(Engine::Quat::Slerp(t.Rotation(), Engine::Quat::LookRotation(toPlayer),
                                      Engine::Time::DeltaTime() * 10.0f));
}

void EnemyAI::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                    const Vector3& hitVector, float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Any hit, whoever dealt it, makes Chase choose Run over Walk.
    Aggresive = true;
}

void EnemyAI::OnDie() {
    // A second call must not raise corpseCounter again or restart the timeout.
    if (Dead) return;
    HitEntity::OnDie();
    animState = AnimationState::Dead;
    // Called here because Update returns early for the dead and would not show this state. It runs
    // before the agent is switched off, since an override may still stop the agent.
    UpdateAnimState();
    if (Engine::Collider* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(false);
    if (Engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
    ++corpseCounter;
    deadTimeout = 0.0f;
}

void EnemyAI::BlendSpeed(float target) {
    // Closes part of the gap each frame, so speed changes smoothly. At 0.02 s a frame that is a
    // tenth: from 0 towards 2 it goes 0.2, then 0.38.
    targetSpeed = Engine::Mathf::Lerp(targetSpeed, target, Engine::Time::DeltaTime() * 5.0f);
}

void EnemyAI::StopAgent() {
    if (Engine::NavMeshAgent* a = agent.Get()) a->Stop();
}

}  // namespace Game::Character
