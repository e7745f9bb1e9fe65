/*
 * Runs a gun from trigger to hit. Each attack passes PrepareAttack, which asks the attack state,
 * spends one shot and starts the cooldown; the targeting service then casts one ray per pellet,
 * and PelletEpilogue reads the shared result of that cast, so it must follow before the next ray.
 * Ammunition sits in a cartridge and a reserve, the reserve being either a shared container or the
 * gun's own count. Init must come before use, because it finds out whether the holder is the hero,
 * and ammunition source, stamina, scatter and alarm depend on that.
 */
#include "game/combat/RangedWeapon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/registry/EntityManager.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/AmmoManager.h"
#include "game/combat/WeaponManager.h"
#include "game/core/world/SectorManager.h"
#include "game/economy/HelpfullAdsManager.h"

namespace Game::Weapons {

using Game::Character::CharacterController::CastResult;
using Game::Character::CharacterController::FactionsManager;
using Game::Character::CharacterController::Human;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerManager;
using Game::Character::CharacterController::Relations;
using Game::Character::CharacterController::TargetManager;
using Game::Character::CharacterController::TargetType;
using Game::GlobalComponent::HelpfulAds::HelpfullAdsManager;
using Game::GlobalComponent::HelpfulAds::HelpfullAdsType;

// Shared by all guns and looked up by the first Init; a negative value means not looked up yet.
int RangedWeapon::charactetLayerNumber = -1;

// ---------------------------------------------------------------------------------------------
// Life cycle

void RangedWeapon::Start() {
    Weapon::Start();
    // Scatter is an offset added to a unit direction, so the cone's half-angle becomes a length:
    // 45 degrees gives 1.0, 5 degrees about 0.087.
    maxScatterRadius = std::tan(Engine::Mathf::Deg2Rad * ScatterAngle);
    if (DebugLog) Engine::Debug::Log("maxScatterRadius: " + std::to_string(maxScatterRadius));
    if (!Muzzle) {
        if (Engine::Transform* found = GetTransform().FindDeep(MuzzleName))
            Muzzle = found;
        else
            Engine::Debug::LogError("Can't find Muzzle");
    }
    Archetype = WeaponArchetype::Ranged;
    // With no parts listed the gun's own object stands in; Update knows this and skips it when
    // hiding parts.
    if (WeaponObjects.empty()) WeaponObjects.emplace_back(&GetSceneObject());
}

// The container has to be assigned before the final load, because RechargeFinish draws from
// whichever reserve is current. DeInit empties the cartridge, so a gun put away and drawn again is
// refilled here from that reserve.
void RangedWeapon::Init() {
    Weapon::Init();
    if (charactetLayerNumber < 0)
        charactetLayerNumber = Engine::LayerMask::NameToLayer("Character");
    player = dynamic_cast<Player*>(WeaponOwner());
    if (player)
        if (AmmoManager* ammo = AmmoManager::Instance())
            AmmoContainer = ammo->GetContainer(AmmoType);
    // A gun drawn with an empty cartridge is loaded without waiting.
    if (AmmoInCartridgeCount() <= 0) RechargeFinish();
}

// Listeners of the two cleared events must subscribe again after the gun is put away. The
// cartridge goes back to the reserve, so the rounds in it are not lost with a finite supply.
void RangedWeapon::DeInit() {
    AmmoChangedEvent.Clear();
    RechargeStartedEvent.Clear();
    Discharge();
}

void RangedWeapon::Update() {
    // A reload keeps the model visible even without state queries, since RechargeStart has just
    // shown the parts.
    if (!BigGun || IsRecharging) return;
    const bool inUse = Engine::Time::GetTime() - LastGetStateTime <= TimeToDisableBigGunModel;
    for (const Engine::Ref<Engine::SceneObject>& part : WeaponObjects)
        if (Engine::SceneObject* o = part.Get(); o && o != &GetSceneObject()) o->SetActive(inUse);
}

// ---------------------------------------------------------------------------------------------
// Ammunition

Player* RangedWeapon::HeroOwner() const {
    return player.Get();
}

// Rests on the reference taken in Init, so it is false until then and for NPC holders.
bool RangedWeapon::OwnerIsHero() const {
    return player.Get() != nullptr;
}

float RangedWeapon::HeroStamina() const {
    const Player* hero = player.Get();
    return hero ? hero->stats.stamina.Current : 0.0f;
}

void RangedWeapon::SpendHeroStamina(float amount) {
    if (Player* hero = player.Get()) hero->stats.stamina.Change(-amount);
}

int RangedWeapon::AmmoInCartridgeCount() const {
    // The hero's energy gun has no real cartridge: stamina 25 at a cost of 10 per shot counts as 2
    // shots, the fraction being dropped.
    if (OwnerIsHero() && EnergyCost > 0.0f) return static_cast<int>(HeroStamina() / EnergyCost);
    return ammoInCartridgeCount;
}

int RangedWeapon::ReserveCount() const {
    const JointAmmoContainer* container = AmmoContainer.Get();
    return container ? container->GetAmmoCount() : AmmoOutOfCartridgeCount;
}

// Must write to the same place ReserveCount reads from, as reload and discharge read the reserve,
// change it and store it back.
void RangedWeapon::SetReserve(int count) {
    if (JointAmmoContainer* container = AmmoContainer.Get())
        container->SetAmmoCount(count);
    else
        AmmoOutOfCartridgeCount = count;
}

int RangedWeapon::AmmoCount() const {
    return ReserveCount() + ammoInCartridgeCount;
}

std::string RangedWeapon::AmmoCountText() const {
    if (!IsFiniteAmmo) return std::to_string(AmmoInCartridgeCount());
    return std::to_string(AmmoInCartridgeCount()) + " / " + std::to_string(ReserveCount());
}

void RangedWeapon::ChangeAmmo(int amount) {
    // The sign picks the store: a spend comes out of stamina or the cartridge, a gain goes to the
    // reserve and needs a reload to reach the cartridge. For an energy gun a spend costs one
    // EnergyCost whatever the amount.
    if (amount <= 0) {
        if (EnergyCost != 0.0f && OwnerIsHero())
            SpendHeroStamina(EnergyCost);
        else
            ammoInCartridgeCount += amount;
    } else {
        SetReserve(ReserveCount() + amount);
    }
    AmmoChangedEvent.Invoke(this);
}

void RangedWeapon::SaveReserve() {
    const PlayerManager* players = PlayerManager::Instance();
    const HitEntity* owner = WeaponOwner();
    // Only the default player's ammunition is stored, so NPC guns pass through here without
    // effect; energy guns have no rounds to store.
    if (!owner || !players || owner != players->DefaulPlayer.Get()) return;
    if (EnergyCost > 0.0f) return;
    if (const JointAmmoContainer* container = AmmoContainer.Get()) container->SaveAmmo();
}

// ---------------------------------------------------------------------------------------------
// Reload

void RangedWeapon::CheckRecharge() {
    // One reading of the reserve serves both decisions: whether there is anything to load, and
    // whether the gun has run dry. A reload also needs a cartridge that is not full and no reload
    // under way.
    const int reserve = ReserveCount();
    if (!IsRecharging && (reserve > 0 || !IsFiniteAmmo) &&
        AmmoInCartridgeCount() < AmmoCartridgeCapacity)
        RechargeCall();
    if (reserve > 0 || !IsFiniteAmmo) return;
    const PlayerManager* players = PlayerManager::Instance();
    const Player* hero = players ? players->Player.Get() : nullptr;
    HelpfullAdsManager* ads = HelpfullAdsManager::Instance();
    // The offer is made only for a weapon of the current player, and only when a finite reserve is
    // empty. The energy cost selects between stamina and ammunition.
    if (hero && ads && hero->CheckIsPlayerWeapon(this))
        ads->OfferAssistance(EnergyCost != 0.0f ? HelpfullAdsType::Stamina : HelpfullAdsType::Ammo,
                             nullptr);
}

void RangedWeapon::RechargeCall() {
    StartRoutine(Recharge());
}

// The cartridge is filled after the wait, not at the start, so the gun holds its old count for the
// whole of RechargeDelay.
Engine::Routine RangedWeapon::Recharge() {
    RechargeStart();
    co_await Engine::WaitForSeconds(RechargeDelay);
    RechargeFinish();
}

void RangedWeapon::RechargeStart() {
    IsRecharging = true;
    rechargeStartTime = Engine::Time::GetTime();
    RechargeStartedEvent.Invoke(this);
    if (BigGun)
        for (const Engine::Ref<Engine::SceneObject>& part : WeaponObjects)
            if (Engine::SceneObject* o = part.Get()) o->SetActive(true);
}

void RangedWeapon::RechargeFinish() {
    IsRecharging = false;
    // The cartridge may already hold more than its capacity; the room is then zero and nothing is
    // moved.
    const int room = std::max(0, AmmoCartridgeCapacity - ammoInCartridgeCount);
    if (IsFiniteAmmo) {
        const int reserve = ReserveCount();
        // Rounds are moved, not created: with capacity 30, 12 loaded and 10 in reserve, the room
        // is 18, so 10 move and the result is 22 loaded and 0 left. A negative reserve moves
        // nothing.
        const int moved = std::clamp(reserve, 0, room);
        SetReserve(reserve - moved);
        ammoInCartridgeCount += moved;
    } else {
        ammoInCartridgeCount = AmmoCartridgeCapacity;
    }
    // Both events follow the transfer, so listeners read the new counts.
    AmmoChangedEvent.Invoke(this);
    RechargeSuccessfullEvent.Invoke(this);
    SaveReserve();
}

void RangedWeapon::Discharge() {
    // With infinite ammunition the rounds are simply dropped, because the reserve takes no part in
    // reloads.
    if (IsFiniteAmmo) {
        SetReserve(ReserveCount() + ammoInCartridgeCount);
        SaveReserve();
    }
    ammoInCartridgeCount = 0;
}

float RangedWeapon::GetRechargeStatus() const {
    // A delay of 2 s gives 0.25 half a second after the start. Without a delay the answer is 1,
    // which also avoids dividing by zero.
    return RechargeDelay > 0.0f ? (Engine::Time::GetTime() - rechargeStartTime) / RechargeDelay
                                : 1.0f;
}

// ---------------------------------------------------------------------------------------------
// The attack state

bool RangedWeapon::FriendInLineOfFire(bool asHuman) const {
    // Needs an owner, since it is dereferenced below; GetRangedAttackState checks for one first.
    // The layer number must also have been set by Init.
    const HitEntity* owner = WeaponOwner();
    Engine::Ray ray;
    if (OwnerIsHero()) {
        const CameraManager* rig = CameraManager::Instance();
        const Engine::Camera* camera = rig ? rig->ViewCamera.Get() : nullptr;
        if (!camera) return false;
        const TargetManager* targets = TargetManager::Instance();
        const Engine::RectTransform* cross = targets ? targets->CrosshairStart.Get() : nullptr;
        // The hero's line runs from the camera through the crosshair, or straight ahead when there
        // is no crosshair. Other holders aim from the muzzle along their own forward direction.
        ray = cross ? camera->ScreenPointToRay(cross->Position())
                    : Engine::Ray{camera->GetTransform().Position(),
                                  camera->GetTransform().Forward()};
    } else {
        const Engine::Transform* muzzle = Muzzle.Get();
        ray = {muzzle ? muzzle->Position() : owner->GetTransform().Position(),
               owner->GetTransform().Forward()};
    }
    Engine::RaycastHit hit;
    // The mask holds the Character layer alone, so the character the ray reports decides the
    // answer and objects on other layers are not considered.
    if (!Engine::Physics::Raycast(ray, hit, AttackDistance,
                                  Engine::LayerMask::Of(charactetLayerNumber)))
        return false;
    Engine::SceneObject& object = hit.collider->GetSceneObject();
    // With asHuman set, an entity that is not a Human counts as no friend at all.
    const HitEntity* entity =
        asHuman ? object.GetComponent<Human>() : object.GetComponent<HitEntity>();
    if (!entity || entity == owner) return false;
    return FactionsManager::Instance().GetRelations(entity->Faction, owner->Faction) ==
           Relations::Friendly;
}

RangedWeapon::RangedAttackState RangedWeapon::GetRangedAttackState() {
    // Recorded before any early return, because Update measures a big gun's use by these queries
    // and not by shots.
    LastGetStateTime = Engine::Time::GetTime();
    if (WeaponOwner()) {
        // The hero's view needs a camera; without one no shot is offered.
        if (OwnerIsHero()) {
            const CameraManager* rig = CameraManager::Instance();
            if (!rig || !rig->ViewCamera) return RangedAttackState::Idle;
        }
        // Tested ahead of cooldown and reload, so a friend in the line is reported even while the
        // gun could not fire anyway.
        if (FriendInLineOfFire(false)) return RangedAttackState::ShootInFriendly;
    }
    if (IsOnCooldown()) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    if (AmmoInCartridgeCount() > 0) return RangedAttackState::Shoot;
    // Reached only with an empty cartridge, off cooldown and not reloading. The flag is read again
    // afterwards because this call may have started a reload; an energy gun reports Idle instead.
    CheckRecharge();
    return IsRecharging && EnergyCost == 0.0f ? RangedAttackState::Recharge
                                              : RangedAttackState::Idle;
}

// ---------------------------------------------------------------------------------------------
// Shots

bool RangedWeapon::PrepareAttack() {
    // The state query is virtual, so a variant's own firing rule applies to every attack that
    // passes through here. The cooldown and the spent shot come before the event, so its listeners
    // see the count after the shot.
    if (GetRangedAttackState() != RangedAttackState::Shoot) return false;
    lastAttackTime = Engine::Time::GetTime();
    ChangeAmmo(-1);
    PerformAttackEvent.Invoke(this);
    return true;
}

// Pellets multiply rays, not cost: a shotgun volley of 8 still spends a single shot.
int RangedWeapon::PelletCount() const {
    if (RangedWeaponType != Weapons::RangedWeaponType::Shotgun) return 1;
    return std::max(0, ShotgunBulletsCount);
}

void RangedWeapon::Attack(HitEntity* owner) {
    if (!PrepareAttack()) return;
    TargetManager* targets = TargetManager::Instance();
    if (!targets) return;
    const int pellets = PelletCount();
    for (int i = 0; i < pellets; ++i) {
        Engine::Vector3 direction(0.0f);
        // Each pellet draws its own scatter. The direction is filled in by the cast and then used
        // for the tracer and the hit record.
        targets->ShootFromCamera(owner, GetScatterVector(), direction, AttackDistance, this, true);
        PelletEpilogue(owner, direction);
    }
}

void RangedWeapon::Attack(HitEntity* owner, const Engine::Vector3& direction) {
    if (!PrepareAttack()) return;
    TargetManager* targets = TargetManager::Instance();
    if (!targets) return;
    const int pellets = PelletCount();
    for (int i = 0; i < pellets; ++i) {
        // The scatter is sized for a direction of length 1; the sum is slightly longer, so it is
        // normalized again before the cast from the muzzle.
        const Engine::Vector3 scattered = direction + GetScatterVector();
        if (const Engine::Transform* muzzle = Muzzle.Get())
            targets->ShootFromAt(owner, muzzle->Position(), Engine::Vec3::Normalize(scattered),
                                 AttackDistance);
        else
            targets->ShootAt(owner, scattered, AttackDistance);
        PelletEpilogue(owner, scattered);
    }
}

void RangedWeapon::Attack(HitEntity* owner, HitEntity* victim) {
    if (!victim) {
        victimIsPlayer = false;
        return;
    }
    // Must be set before the shot is passed on, because GetScatterVector reads it to choose the
    // spread against the player.
    victimIsPlayer = dynamic_cast<Player*>(victim) != nullptr;
    const Engine::Vector3 aimPoint = victim->GetTransform().Position();
    Engine::Vector3 direction;
    if (const Engine::Transform* muzzle = Muzzle.Get())
        direction =
            Engine::Vec3::Normalize(aimPoint + victim->NPCShootVectorOffset() - muzzle->Position());
    else
        direction = aimPoint - (owner ? owner->GetTransform().Position() : Engine::Vector3(0.0f));
    // A virtual call, so a derived gun that overrides only the direction form also handles shots
    // at an entity.
    Attack(owner, direction);
}

// Expects the targeting service to exist, which both callers check, and the last cast to be this
// pellet's own.
void RangedWeapon::PelletEpilogue(HitEntity* owner, const Engine::Vector3& direction) {
    const TargetManager* targets = TargetManager::Instance();
    // The shared cast record is read whole first: a hit's handlers may cast again.
    const CastResult cast = targets->LastCast();
    HitEntity* entity = cast.HitEntity.Get();
    // Damage and hit sound need both an enemy target and a live entity; the tracer, the hit record
    // and the alarm follow for misses as well.
    if (cast.TargetType == TargetType::Enemy && entity) {
        InflictDamageEvent.Invoke(this, owner, entity, cast.HitPosition, cast.HitVector,
                                  DefenceIgnorence);
        PlayHitSound(cast.HitPosition);
    }
    MakeShootTrace(direction, cast.RayLength);
    // Stored before AfterAttackEvent, so its listeners can read this pellet's direction and end
    // point.
    LastHitDirectionVector = direction;
    LastHitPosition = cast.HitPosition;
    AfterAttackEvent.Invoke(this);
    OnShootAlarm(owner, entity);
}

// Picks a random angle and radius in the plane across the barrel. A ScatterAngle of 0 turns off
// all spread, including the special spread against the player.
Engine::Vector3 RangedWeapon::GetScatterVector() const {
    if (ScatterAngle == 0.0f) return Engine::Vector3(0.0f);
    const float r = Engine::Random::Range(0.0f, 1.0f);
    const float theta = Engine::Mathf::Deg2Rad * Engine::Random::Range(0.0f, 360.0f);
    // Squaring the random number gathers shots near the centre: a draw of 0.5 gives a quarter of
    // the full radius, so half of the shots fall within that quarter.
    float radius = r * r * maxScatterRadius;
    if (const Player* hero = player.Get())
        radius *= hero->stats.GetPlayerStat(StatsList::ScatterBullets);
    const HitEntity* owner = WeaponOwner();
    if (victimIsPlayer && Type != WeaponTypes::Shotgun) {
        const PlayerManager* players = PlayerManager::Instance();
        Player* hero = players ? players->Player.Get() : nullptr;
        if (hero && owner) {
            const Engine::Rigidbody* body = hero->MainRigidbody();
            const float speed = body ? Engine::Vec3::Magnitude(body->Velocity()) : 0.0f;
            const float distance = Engine::Vec3::Distance(owner->GetTransform().Position(),
                                                          hero->GetTransform().Position());
            const float sector = SectorManager::Instance().SectorSize;
            // Replaces the random radius when the gun aims at the player, so only the angle stays
            // random. The miss grows with the player's speed and distance: speed 5 at 50 units
            // with a sector size of 100 gives 6 * 0.5 / 15 = 0.2. The added 1 keeps some spread
            // against a player standing still.
            radius = (speed + 1.0f) * (distance / sector) / 15.0f;
        }
    }
    // The offset needs axes across the shot; the muzzle's come first, then the owner's, then the
    // gun's own.
    const Engine::Transform* axes = Muzzle.Get();
    if (!axes && owner) axes = &owner->GetTransform();
    if (!axes) axes = &GetTransform();
    return axes->Up() * (radius * std::sin(theta)) + axes->Right() * (radius * std::cos(theta));
}

void RangedWeapon::MakeShootTrace(const Engine::Vector3& directionVector, float traceLength) {
    if (TracerType == TraceSFX::TracerType::None) return;
    if (WeaponManager* manager = WeaponManager::Instance())
        manager->StartTraceSfx(Muzzle.Get(), TracerType, directionVector, traceLength);
}

void RangedWeapon::OnShootAlarm(HitEntity* owner, HitEntity* victim) {
    HitEntity* holder = WeaponOwner();
    // Only the hero's shots raise an alarm, and a range of 0 or less makes a gun silent to it. The
    // alarm names the weapon's holder, not the owner passed in, and is centred on the muzzle when
    // there is one.
    if (!OwnerIsHero() || ShootAlarmRange <= 0.0f || !holder) return;
    (void)owner;
    const Engine::Transform* muzzle = Muzzle.Get();
    const Engine::Vector3 at = muzzle ? muzzle->Position() : GetTransform().Position();
    Game::Character::Extras::EntityManager::Instance().OverallAlarm(holder, victim, at,
                                                                    ShootAlarmRange);
}

}  // namespace Game::Weapons
