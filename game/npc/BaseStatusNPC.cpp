/*
 * Turns physical knocks, hits and death of an NPC into damage, alarms and a dropped pick-up. A
 * collision is weighed into one strength value and, if hard enough, enters OnHit like any other
 * damage; OnHit raises the alarm around the NPC and then leaves the health to HitEntity. Alarms
 * from outside arrive at OnStatusAlarm and are passed to the behaviour root. Death drops the
 * pick-up first and then returns the NPC to the pool, from which it comes back through OnEnable
 * and Init.
 */
#include "game/npc/BaseStatusNPC.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/interactions/Transformer.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/registry/EntityManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/economy/PickUpManager.h"
#include "game/npc/BaseNPC.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Enemy {

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;

int BaseStatusNPC::bigDynamicLayerNumber = -1;

void BaseStatusNPC::Awake() {
    HitEntity::Awake();
    // The lookup by name is done once and its result shared by all NPCs through the static field.
    if (bigDynamicLayerNumber == -1)
        bigDynamicLayerNumber = Engine::LayerMask::NameToLayer("BigDynamic");
    slowUpdateProc.emplace([this] { SpeedCheck(); }, 1.0f);
    isTransformer = GetComponent<Game::Character::Transformer>() != nullptr;
    if (!BaseNPC) BaseNPC = GetComponent<Game::Enemy::BaseNPC>();
}

void BaseStatusNPC::OnEnable() {
    // A pooled NPC reappears somewhere else. Without a fresh start position the speed check could
    // take that jump for a throw.
    lastPosition = GetTransform().Position();
    checkSpeedTimer = CheckSpeedTime;
}

void BaseStatusNPC::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseStatusNPC::Init() {
    Initialization(true);
}

void BaseStatusNPC::OnStatusAlarm(HitEntity* disturber) {
    if (Game::Enemy::BaseNPC* npc = BaseNPC.Get()) npc->OnAlarm(disturber);
}

// Only the speed along the first contact's normal counts, so a glancing touch is weak. The
// threshold is tested after the multipliers: 4 m/s from a big dynamic object behind the NPC gives
// 4 * 3 * 2 = 24 and hurts, while 6 m/s against a wall in front stays 6 and is ignored.
void BaseStatusNPC::OnCollisionEnter(const Engine::Collision& col) {
    if (col.contacts.empty()) return;
    const Engine::ContactPoint& contact = col.contacts.front();
    // The impact's strength, whichever way round the physics reports the contact: a signed
    // value would heal on half of all knocks.
    float v = std::fabs(Engine::Vec3::Dot(col.relativeVelocity, contact.normal));
    if (col.collider && col.collider->GetSceneObject().Layer() == bigDynamicLayerNumber)
        v *= OnBigDynamicCollisionForceCounter;
    // The knock counts as coming from behind when the relative velocity points within about 78
    // degrees of the NPC's forward direction, whose cosine is 0.2.
    if (Engine::Vec3::Dot(GetTransform().Forward(), Engine::Vec3::Normalize(col.relativeVelocity)) >
        0.2f)
        v *= OnBackCollisionRelativeForceCouter;
    if (v < OnCollisionKnockingTreshold) return;
    // Stays null unless a vehicle with a driver did it. OnHit raises no alarm without an owner, so
    // knocking into scenery alerts nobody.
    HitEntity* driver = nullptr;
    if (col.collider)
        if (auto* vehicle =
                col.collider->GetSceneObject().GetComponent<Game::Vehicle::VehicleStatus>())
            driver = vehicle->GetVehicleDriver();
    // The weighted strength is used directly as the damage, so a knock that counts costs at least
    // 10 before any defence.
    OnHit(DamageType::Collision, driver, v, contact.point, Engine::Vec3::Normalize(contact.normal),
          0.0f);
    OnCollisionSpecific(&col);
}

void BaseStatusNPC::OnCollisionSpecific(const Engine::Collision*) {}

void BaseStatusNPC::SpeedCheck() {
    const float elapsed = slowUpdateProc ? slowUpdateProc->DeltaTime() : 1.0f;
    if (MovedFasterThan(lastPosition, checkSpeedTimer, GetTransform().Position(), elapsed,
                        MinVelocityToFall))
        OnCollisionSpecific(nullptr);
}

// The cases are tried in order, and a player low on health comes first: with a maximum of 100,
// that is 25 or less. In a transformers game an NPC that is no transformer drops nothing while the
// player is healthier than that. The pick-up appears one unit to the NPC's right.
void BaseStatusNPC::DropPickup() {
    const Engine::Vector3 at = GetTransform().Position() + GetTransform().Right();
    const HitEntity* player = nullptr;
    if (const auto* players = Game::Character::CharacterController::PlayerManager::Instance())
        player = players->Player.Get();
    // The entity registry is the second source, for when the player manager is absent or holds no
    // player.
    if (!player) player = Game::Character::Extras::EntityManager::Instance().Player();
    const auto* game = Game::Managers::GameManager::Instance();
    const bool transformersGame = game && game->IsTransformersGame;
    PickUpManager& pickups = PickUpManager::Instance();
    // A scene without the pick-up kind must not keep the dead NPC out of its pool.
    try {
        if (player &&
            player->Health.Current <= MinPlayerHealthProcentForHealthPack * player->Health.Max)
            pickups.GenerateHealthPackOnPoint(at, PickUpManager::HealthPackType::Random);
        else if (isTransformer && transformersGame)
            pickups.GenerateEnergyOnPoint(at);
        else if (!transformersGame)
            pickups.GenerateMoneyOnPoint(at);
    } catch (const Game::GameException& e) {
        Engine::Debug::LogWarning(GetSceneObject().Name() + ": " + e.what());
    }
}

void BaseStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage,
                          const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                          float defenceReduction) {
    // The alarm goes out before the damage, while the NPC still stands in the scene; a hit that
    // ends in OnDie sends it back to the pool.
    if (owner)
        Game::Character::Extras::EntityManager::Instance().OverallAlarm(
            owner, this, GetTransform().Position(), AlarmShoutRange);
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::OnDie() {
    // Death is handled once: a second pass would drop another pick-up and return the same NPC to
    // the pool twice.
    if (Dead) return;
    HitEntity::OnDie();
    // Must precede the return to the pool, since the drop point is read from the NPC's own
    // position.
    DropPickup();
    PoolManager::Instance().ReturnToPool(this);
}

}  // namespace Game::Enemy
