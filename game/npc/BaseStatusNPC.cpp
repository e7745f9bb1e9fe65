#include "game/npc/BaseStatusNPC.h"

#include "game/character/registry/EntityManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseNPC.h"

namespace Game::Enemy {

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;

void BaseStatusNPC::Awake() {
    HitEntity::Awake();
    if (!BaseNPC) BaseNPC = GetComponent<Game::Enemy::BaseNPC>();
}

void BaseStatusNPC::Init() {
    Initialization(true);
}

void BaseStatusNPC::OnStatusAlarm(HitEntity* disturber) {
    if (Game::Enemy::BaseNPC* npc = BaseNPC.Get()) npc->OnAlarm(disturber);
}

void BaseStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage,
                          const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                          float defenceReduction) {
    if (owner)
        Game::Character::Extras::EntityManager::Instance().OverallAlarm(
            owner, this, GetTransform().Position(), AlarmShoutRange);
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::OnDie() {
    if (Dead) return;
    HitEntity::OnDie();
    PoolManager::Instance().ReturnToPool(this);
}

}  // namespace Game::Enemy
