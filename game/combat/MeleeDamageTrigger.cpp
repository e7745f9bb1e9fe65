/*
 * Turns the contacts of a melee weapon's trigger into hits during a blow. Init has to bind the
 * weapon first; SetAttackStatus then opens the collider and empties the list of entities already
 * hit. Each contact is traced to the entity it belongs to, checked against the owner, that list
 * and the factions, and passed on through the weapon's damage event.
 */
#include "game/combat/MeleeDamageTrigger.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/factions/FactionsManager.h"
#include "game/combat/MeleeWeapon.h"
#include "game/core/flow/GameManager.h"
#include "game/npc/BodyPartDamageReciever.h"
#include "game/npc/RagdollDamageReciever.h"
#include "game/npc/RagdollStatus.h"

namespace Game::Weapons {

using Game::Character::CharacterController::FactionsManager;
using Game::Character::CharacterController::Relations;

void MeleeDamageTrigger::Init(MeleeWeapon* weapon) {
    if (!DamageTrigger) DamageTrigger = GetComponent<Engine::Collider>();
    owner = GetComponentInParent<HitEntity>();
    parentWeapon = weapon;
}

MeleeDamageTrigger::HitEntity* MeleeDamageTrigger::Owner() const {
    return owner.Get();
}

void MeleeDamageTrigger::SetAttackStatus(bool status) {
    if (Engine::Collider* collider = DamageTrigger.Get()) collider->SetEnabled(status);
    // Cleared on opening, so an entity hit by the last blow can be hit again by this one.
    if (status) hitedObjectsList.clear();
}

bool MeleeDamageTrigger::IsOpen() const {
    const Engine::Collider* collider = DamageTrigger.Get();
    return collider && collider->Enabled();
}

void MeleeDamageTrigger::OnTriggerEnter(Engine::Collider& other) {
    HitEntity* victim = other.GetSceneObject().GetComponent<HitEntity>();
    // A body part or limb stands for the whole character. Without this step, one swing through an
    // arm and the chest would count as two victims. A receiver linked to no entity gives null, and
    // the contact is ignored below.
    if (auto* part = dynamic_cast<Game::Enemy::BodyPartDamageReciever*>(victim))
        victim = part->RerouteEntity.Get();
    else if (auto* limb = dynamic_cast<Game::Enemy::RagdollDamageReciever*>(victim))
        victim = limb->RdStatus.Get();
    HitEntity* attacker = owner.Get();
    if (!victim || victim == attacker) return;
    const bool listed =
        std::any_of(hitedObjectsList.begin(), hitedObjectsList.end(),
                    [victim](const Engine::Ref<HitEntity>& r) { return r.Get() == victim; });
    if (listed) return;
    if (DebugLog && Game::Managers::GameManager::ShowDebugs) Engine::Debug::Log("Boom");
    const auto side =
        attacker ? attacker->Faction : Game::Character::CharacterController::Faction::NoneFaction;
    // Friends are left out before the list is touched. An attacker without an owner is judged as
    // NoneFaction.
    if (FactionsManager::Instance().GetRelations(side, victim->Faction) == Relations::Friendly)
        return;
    MeleeWeapon* weapon = parentWeapon.Get();
    if (!weapon) return;
    // The trigger's own position serves as the point of the hit, and the direction runs from there
    // to the victim's shot offset.
    const Engine::Vector3 at = GetTransform().Position();
    const Engine::Vector3 direction = Engine::Vec3::Normalize(victim->GetTransform().Position() +
                                                              victim->NPCShootVectorOffset() - at);
    weapon->InflictDamageEvent.Invoke(weapon, attacker, victim, at, direction, 0.0f);
    weapon->PlayHitSound(at);
    hitedObjectsList.emplace_back(victim);
}

}  // namespace Game::Weapons
