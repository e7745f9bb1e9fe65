#include "game/npc/HumanoidStatusNPC.h"

#include "game/character/factions/FactionsManager.h"

namespace Game::Enemy {

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::FactionsManager;
using Game::Character::CharacterController::HitEntity;

namespace {
bool ByPlayer(const HitEntity* owner) {
    return owner && owner->Faction == Faction::Player;
}
}  // namespace

void HumanoidStatusNPC::DeInit() {
    BaseStatusNPC::DeInit();
    IsInWater = false;
}

void HumanoidStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage,
                              const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                              float defenceReduction) {
    if (ByPlayer(owner)) FactionsManager::Instance().PlayerAttackHuman(this);
    BaseStatusNPC::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::OnDie() {
    if (Dead) return;
    if (ByPlayer(LastHitOwner.Get())) FactionsManager::Instance().CommitedACrime();
    BaseStatusNPC::OnDie();
}

}  // namespace Game::Enemy
