#include "game/npc/RagdollWakeUper.h"

#include "game/character/Human.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/RagdollStatus.h"

namespace Game::Enemy {

using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Human;

void RagdollWakeUper::Init(Engine::SceneObject& rootObject, float maxHp, float currentHp,
                           const Game::Character::CharacterController::Defence& defence,
                           Game::Character::CharacterController::Faction faction) {
    mainObject = &rootObject;
    mainHitEntity = rootObject.GetComponent<HitEntity>();
    ragDollDestroyTime = 0.0f;
    if (auto* human = rootObject.GetComponent<Human>())
        ragDollDestroyTime = human->DestroyTime;
    else if (auto* npc = rootObject.GetComponent<HumanoidStatusNPC>())
        ragDollDestroyTime = npc->RagdollDestroyTime;
    CurrentState = RagdollState::Ragdolled;
    rdStatus = GetComponent<RagdollStatus>();
    if (RagdollStatus* status = rdStatus.Get())
        status->Init(maxHp, currentHp, defence, GetTransform().Root().GetSceneObject(), faction);
}

Engine::Transform* RagdollWakeUper::Hips() const {
    // The driver sits under the ragdoll's hips bone.
    Engine::Transform* parent = GetTransform().Parent();
    return parent ? parent : &GetTransform();
}

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly) {
    Engine::SceneObject* body = mainObject.Get();
    if (!body) return;
    Engine::Transform& root = GetTransform().Root();
    Engine::SceneObject& ragdoll = root.GetSceneObject();
    Engine::Transform& hips = *Hips();
    const Engine::Transform& place = mainObjectDead || instantly ? hips : root;
    body->GetTransform().SetPositionAndRotation(place.Position(), root.Rotation());
    RagdollStatus* status = rdStatus.Get();
    if (status) status->DeInit();

    HitEntity* entity = mainHitEntity.Get();
    PoolManager& pool = PoolManager::Instance();
    const bool npcBody = body->GetComponent<HumanoidStatusNPC>() != nullptr;
    if (mainObjectDead) {
        if (callOnDieEvent && entity) entity->OnDie();
        if (ragDollDestroyTime > 0.0f && npcBody)
            pool.ReturnToPoolWithDelay(&ragdoll, ragDollDestroyTime);
    } else {
        if (entity && status) entity->Health.Set(status->Health.Current);
        if (npcBody) pool.ReturnToPool(&ragdoll);
        body->SetActive(true);
    }

    mainObject.Reset();
    if (!hips.GetSceneObject().GetComponent<RagdollMark>())
        hips.GetSceneObject().AddComponent<RagdollMark>();
    pool.ReturnToPool(this);
}

}  // namespace Game::Enemy
