#include "game/npc/RagdollStatus.h"

#include "game/character/registry/EntityManager.h"
#include "game/npc/RagdollWakeUper.h"

namespace Game::Enemy {

using Game::Character::Extras::EntityManager;

void RagdollStatus::Awake() {
    HitEntity::Awake();
    if (!wakeUper) wakeUper = GetComponent<RagdollWakeUper>();
}

void RagdollStatus::Init(float maxHp, float currentHp,
                         const Game::Character::CharacterController::Defence& defence,
                         Engine::SceneObject& rootObject,
                         Game::Character::CharacterController::Faction faction) {
    mainRootObject = &rootObject;
    EntityManager::Instance().RegisterLivingRagdoll(this);
    Health.Max = maxHp;
    Health.Current = currentHp;
    // A copy: the body keeps its own record while the ragdoll stands in for it.
    Defence.Set(defence);
    Dead = false;
    Faction = faction;
}

void RagdollStatus::DeInit() {
    EntityManager::Instance().UnregisterRagdoll(this);
}

}  // namespace Game::Enemy
