/*
 * Stands in for whoever sits in a vehicle, so that hits on the seat reach the right victim. Init
 * copies health, defence and faction from a dummy driver's NPC or from the player, and keeps a
 * link to that occupant. Hits on a player are passed to the player, while a dummy driver's damage
 * is taken here on the copied health. Death is reported to the side that owns the occupant, and
 * then the object goes back to the pool.
 */
#include "game/npc/DriverStatus.h"

#include "game/character/factions/FactionsManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/vehicles/DummyDriver.h"

namespace Game::Enemy {

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

void DriverStatus::Init(Engine::SceneObject* driver, bool vulnerable) {
    HitEntity::Initialization(true);
    InArmoredVehicle = !vulnerable;
    Dead = false;
    // The object is reused, so the previous occupant's links are dropped before the new one is
    // examined. Without a driver it stays a plain entity that belongs to nobody.
    playerScript.Reset();
    dummyDriver.Reset();
    IsPlayer = false;
    if (!driver) return;
    if (auto* dummy = driver->GetComponent<Game::Vehicle::DummyDriver>()) {
        dummyDriver = dummy;
        const Engine::SceneObject* npc = dummy->DriverNPC.Get();
        // A dummy driver whose NPC or status is missing is still linked, but keeps this object's
        // own health, defence and faction.
        if (const BaseStatusNPC* status = npc ? npc->GetComponent<BaseStatusNPC>() : nullptr) {
            Health.Max = status->Health.Max;
            Health.Current = status->Health.Current;
            Defence.Set(status->Defence);
            Faction = status->Faction;
        }
        return;
    }
    if (Player* player = driver->GetComponent<Player>()) {
        playerScript = player;
        IsPlayer = true;
        Health.Max = player->Health.Max;
        Health.Current = player->Health.Current;
        Defence.Set(player->Defence);
        Faction = player->Faction;
    }
}

Player* DriverStatus::PlayerScript() const {
    return playerScript.Get();
}

void DriverStatus::OnHit(DamageType damageType, HitEntity* owner, float damage,
                         const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                         float defenceReduction) {
    Player* player = playerScript.Get();
    // Armour stops everything but Instant damage, except for a player who is a transformer. A
    // stopped hit also returns before the faction manager hears of it, so shooting at armour does
    // not count as attacking a human.
    if (InArmoredVehicle && damageType != DamageType::Instant && !(player && player->IsTransformer))
        return;
    if (owner && owner->Faction == Game::Character::CharacterController::Faction::Player)
        Game::Character::CharacterController::FactionsManager::Instance().PlayerAttackHuman(this);
    if (player) {
        // The player's own health is the real one and the value here only follows it: if a hit
        // takes the player from 80 to 65, this object shows 65 as well.
        player->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        Health.Current = player->Health.Current;
        return;
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void DriverStatus::OnDie() {
    // Keeps a second call from reporting the death and returning the object to the pool again.
    if (Dead) return;
    HitEntity::OnDie();
    if (IsPlayer)
        if (auto* interactions = Game::Character::PlayerInteractionsManager::Instance())
            interactions->DieInCar();
    if (!IsPlayer)
        if (Game::Vehicle::DummyDriver* dummy = dummyDriver.Get()) dummy->DriverDie();
    // Comes last, after the occupant's side has been told. The whole scene object is returned, not
    // just this component.
    PoolManager::Instance().ReturnToPool(&GetSceneObject());
}

}  // namespace Game::Enemy
