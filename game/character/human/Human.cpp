// Human: life, hits, collisions, the fling check, water, steps and weapons. The ragdoll
// hand-over is in HumanRagdoll.cpp.
#include "game/character/human/Human.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/registry/EntityManager.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/WeaponController.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "game/economy/PickUpManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"

namespace Game::Character::CharacterController {

using Game::Weapons::MeleeWeapon;
using Game::Weapons::RangedWeapon;
using Game::Weapons::WeaponArchetype;

// Runs a body from spawn to death. Collisions and drowning feed OnHit, which passes the damage to
// HitEntity and then alarms those nearby; a hard impact or a fast fling also ends in
// ReplaceOnRagdoll, as does death. FixedUpdate drives the slow fling check, refreshes IsInWater
// and clears an expired ragdoll. That water flag then decides whether collisions count, which step
// sounds play and whether a death ragdoll drowns. Weapon calls go through the weapon controller
// found in ScriptsInitialization and do nothing, or return a default, while there is none.
int Human::chatacterLayerNumber = -1;
int Human::bigDynamicLayerNumber = -1;

Human::Human() = default;
Human::~Human() = default;

// ---------------------------------------------------------------------------------------------
// Life

void Human::Awake() {
    HitEntity::Awake();
    // The check goes through a virtual call, so an override of VelocityCheck is what runs.
    // Capturing this is sound because the body owns the timer and outlives it.
    slowUpdateProc.emplace([this] { VelocityCheck(); }, 1.0f);
    lastPosition = GetTransform().Position();
    // Both layer numbers are static and looked up together, so the first one alone tells whether
    // the lookup has been done.
    if (chatacterLayerNumber == -1) {
        chatacterLayerNumber = Engine::LayerMask::NameToLayer("Character");
        bigDynamicLayerNumber = Engine::LayerMask::NameToLayer("BigDynamic");
    }
    // Two drivers wait in the pool, so the first knock-down makes none.
    if (Engine::SceneObject* wakeUper = RagdollWakeUper.Get())
        PoolManager::Instance().InitPoolingPrefab(*wakeUper, 2);
}

void Human::OnEnable() {
    checkSpeedTimer = CheckSpeedTime;
    // The body may be switched on far from where it was switched off, for instance after a
    // ragdoll. Starting from the current position keeps that jump from counting as speed in the
    // fling check.
    lastPosition = GetTransform().Position();
    if (!animController) animController = GetComponent<AnimationController>();
}

void Human::Initialization(bool setUpHealth) {
    HitEntity::Initialization(setUpHealth);
    // A model set beforehand through SetRootModel is kept. Otherwise the model is an object below
    // that carries an animator; the body's own animator is skipped, and with several others the
    // last one visited wins.
    if (!rootModel) {
        const Engine::Animator* own = GetComponent<Engine::Animator>();
        for (Engine::Animator* animator : GetComponentsInChildren<Engine::Animator>(true))
            if (animator != own) rootModel = &animator->GetSceneObject();
    }
    ScriptsInitialization();
    AudioInitialize();
}

void Human::ScriptsInitialization() {
    animController = GetComponent<AnimationController>();
    weaponController = GetComponent<Game::Weapons::WeaponController>();
}

void Human::AudioInitialize() {
    if (!AudioSource) AudioSource = GetComponent<Engine::AudioSource>();
    if (!AudioSource) {
        Engine::AudioSource* source = GetSceneObject().AddComponent<Engine::AudioSource>();
        // The added source has no clip yet and must stay silent until Footsteps gives it one.
        source->PlayOnAwake = false;
        AudioSource = source;
    }
}

void Human::Init() {
    Health.Setup();
    Dead = false;
    // The body is reused, so listeners from its previous life must not hear of the next death.
    DiedEvent.Clear();
    Extras::EntityManager::Instance().Register(this);
}

void Human::DeInit() {
    ClearCurrentRagdoll();
}

Engine::Rigidbody* Human::MainRigidbody() {
    // The flag is kept apart from the reference so that a body without a rigid body is searched
    // once, not on each call. ReplaceOnRagdoll clears it to force a new search.
    if (!mainRigidbodyLooked) {
        mainRigidbody = GetComponent<Engine::Rigidbody>();
        mainRigidbodyLooked = true;
    }
    return mainRigidbody.Get();
}

void Human::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    // Without a driver or a sensor IsInWater keeps its last value.
    if (const AnimationController* driver = animController.Get())
        if (const SurfaceSensor* sensor = driver->SurfaceSensor.Get())
            IsInWater = sensor->InWater();
    // Zero means no time is set, so the first test keeps a body without a deadline from clearing
    // its ragdoll on every step.
    if (DestroyRagdollTime > 0.0f && Engine::Time::GetTime() >= DestroyRagdollTime) {
        ClearCurrentRagdoll();
        DestroyRagdollTime = 0.0f;
    }
}

// ---------------------------------------------------------------------------------------------
// Damage and death

void Human::OnHit(DamageType damageType, HitEntity* owner, float damage,
                  const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                  float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Damage without an owner, such as drowning, alarms nobody. The alarm follows the damage,
    // whether or not the hit killed.
    if (owner)
        Extras::EntityManager::Instance().OverallAlarm(owner, this, GetTransform().Position(),
                                                       AlarmShoutRange);
}

// The damage is scaled by the frame time, so it is meant to be called every frame: at 10 per
// second, a counter of 1.5 and a frame of 0.02 s, one call takes 0.3 health. The water height is
// not used here.
void Human::Drowning(float, float drowningDamageCounter) {
    if (Dead) return;
    OnHit(DamageType::Water, nullptr,
          DamagePerDrow * drowningDamageCounter * Engine::Time::DeltaTime(), Engine::Vec3::Zero,
          Engine::Vec3::Zero, 0.0f);
}

void Human::OnDie() {
    // A body already dead must not drop pick-ups or fall a second time.
    if (Dead) return;
    HitEntity::OnDie();
    // A spare waiting under the pool's holder is no body in the street.
    if (GetComponentInParent<PoolManager>()) return;
    DropPickup();
    OnDieSpecific();
}

// Money lands one metre behind the body, the second item one metre in front. A player with 40
// health gets a health pack and no bullets, even from a gunman; with 80 health the same gunman
// leaves bullets of his gun's type. An exception skips the drops that follow it.
void Human::DropPickup() {
    const Engine::Transform& t = GetTransform();
    const Engine::Vector3 position = t.Position();
    const Engine::Vector3 forward = t.Forward();
    PickUpManager& pickups = PickUpManager::Instance();
    // A scene without a template of a kind drops nothing of it; the death goes on.
    try {
        pickups.GenerateMoneyOnPoint(position - forward);
        const HitEntity* player = Extras::EntityManager::Instance().Player();
        if (player && player->Health.Current <= MinPlayerHealthToHealthPack) {
            pickups.GenerateHealthPackOnPoint(position + forward,
                                              PickUpManager::HealthPackType::Random);
            return;
        }
        const Game::Weapons::WeaponController* weapons = weaponController.Get();
        const Game::Weapons::Weapon* current = weapons ? weapons->CurrentWeapon() : nullptr;
        if (current && current->Archetype == WeaponArchetype::Ranged)
            pickups.GenerateBulletsOnPoint(position + forward, current->AmmoType);
    } catch (const Game::GameException& e) {
        Engine::Debug::LogError(e.what());
    }
}

void Human::OnDieSpecific() {
    // A body that dies while already lying as a ragdoll keeps that one, and no second hand-over is
    // made.
    const bool fellNow = !currentRagdoll;
    if (fellNow) ReplaceOnRagdoll(false, IsInWater);
    // The body goes back to its pool, but the death ragdoll it just became stays where it fell:
    // its own pool takes it back, after DestroyTime when one is set. Kept as the body's, the
    // return below would clear it in the same call.
    if (fellNow && currentRagdollPooled) {
        currentRagdoll.Reset();
        currentRagdollPooled = false;
        ragdollDrowning.Reset();
        specificRagdoll.Reset();
    }
    PoolManager::Instance().ReturnToPool(&GetSceneObject());
}

// ---------------------------------------------------------------------------------------------
// Collisions and the fling check

bool Human::IsPlayerBody() const {
    // Decided by the object's real type; the Remote flag plays no part.
    return dynamic_cast<const Player*>(this) != nullptr;
}

// Turns an impact into damage and a fall. With the default threshold of 10, a big dynamic object
// meeting an NPC at 4 m/s counts as 12 and hurts; if the relative velocity also points along the
// NPC's facing it counts as 24. The player is spared the factor of three, so the same impact
// counts as 4, or 8 along the facing, and is ignored.
void Human::OnCollisionEnter(const Engine::Collision& col) {
    // The contact list must hold an entry before its front is read.
    if (!RagdollWakeUper || IsInWater || col.contacts.empty()) return;
    const Engine::ContactPoint& contact = col.contacts.front();
    // The impact's strength: how fast the two met along the contact, whichever way round the
    // physics reports it; a signed value would heal on half of all impacts.
    float v = std::fabs(Engine::Vec3::Dot(col.relativeVelocity, contact.normal));
    if (col.collider && col.collider->GetSceneObject().Layer() == bigDynamicLayerNumber &&
        !IsPlayerBody())
        v *= OnBigDynamicCollisionForceCounter;
    const Engine::Vector3 direction = Engine::Vec3::Normalize(col.relativeVelocity);
    // A dot product above 0.2 means the relative velocity lies within about 78 degrees of the
    // body's forward direction.
    if (Engine::Vec3::Dot(GetTransform().Forward(), direction) > 0.2f)
        v *= OnBackCollisionRelativeForceCouter;
    if (v < OnCollisionKnockingTreshold) return;

    // Run over: the vehicle's driver did it, and hears of it as any attacker would.
    HitEntity* driver = nullptr;
    if (col.collider)
        if (const auto* vehicle = col.collider->GetSceneObject()
                                      .GetComponentInParent<Game::Vehicle::DrivableVehicle>())
            if (const Game::Vehicle::VehicleStatus* status = vehicle->GetVehicleStatus())
                driver = status->GetVehicleDriver();
    OnHit(DamageType::Collision, driver, v * OnCollisionDamageCounter, contact.point,
          Engine::Vec3::Normalize(contact.normal), 0.0f);
    // Comes after the damage, so the fall can be skipped when the hit has already killed and
    // OnDieSpecific has dealt with the ragdoll.
    OnCollisionSpecific(col);
}

void Human::OnCollisionSpecific(const Engine::Collision&) {
    // Immunity prevents only the knock-down; the damage has been dealt by now.
    if (!Dead && !rdCollInvul) ReplaceOnRagdoll(true, false);
}

void Human::VelocityCheck() {
    // The fallback of one second matches the interval given to the timer in Awake.
    const float elapsed = slowUpdateProc ? slowUpdateProc->DeltaTime() : 1.0f;
    // MovedFasterThan stands before the immunity test so that it runs on every check. With the
    // order swapped, a body under immunity would skip the call altogether.
    if (MovedFasterThan(lastPosition, checkSpeedTimer, GetTransform().Position(), elapsed,
                        MinVelocityToFall) &&
        !rdCollInvul)
        ReplaceOnRagdoll(true, false);
}

void Human::SetRDCollInvul(bool value) {
    // Holds are counted so that independent users can overlap: after two true and one false the
    // count is 1 and the body is still immune. The floor at zero keeps a surplus false from
    // cancelling the next true.
    rdCollInvulCount = std::max(0, rdCollInvulCount + (value ? 1 : -1));
    rdCollInvul = rdCollInvulCount > 0;
}

void Human::SetRDExpInvul(bool value) {
    rdExpInvulCount = std::max(0, rdExpInvulCount + (value ? 1 : -1));
    rdExpInvul = rdExpInvulCount > 0;
}

// Adds or removes one hold on each counter, so each true needs its own false here too, and
// separate holds on either kind survive.
void Human::SetRDFullInvul(bool value) {
    SetRDCollInvul(value);
    SetRDExpInvul(value);
}

// ---------------------------------------------------------------------------------------------
// Water and steps

float Human::WaterSurfaceHeight() const {
    // The movement driver's surface sensor is asked first, then a water sensor anywhere below the
    // body, even an inactive one, and last the fixed default height.
    if (const AnimationController* driver = animController.Get())
        if (const SurfaceSensor* sensor = driver->SurfaceSensor.Get())
            return sensor->CurrWaterSurfaceHeight();
    if (const WaterSensor* sensor = GetComponentInChildren<WaterSensor>(true))
        return sensor->CurrWaterSurfaceHeight();
    return WaterSensor::defaultSurfaceHeight;
}

void Human::Swim() {
    Engine::Transform& t = GetTransform();
    const Engine::Vector3 p = t.Position();
    const Engine::Vector3 target(p.x, WaterSurfaceHeight() + SwimOffset, p.z);
    // Covers a share of the remaining gap each frame, so the body eases in. With the surface at 10
    // the target is 8.4; from 7.4, a frame of 0.02 s covers a tenth of the gap and gives 7.5.
    t.SetPosition(Engine::Vec3::Lerp(p, target, SwimLerpMult * Engine::Time::DeltaTime()));
    if (Game::Weapons::WeaponController* weapons = weaponController.Get()) {
        const Game::Weapons::Weapon* current = weapons->CurrentWeapon();
        // The weapon is recognised by its object's name, so renaming that object would make the
        // switch to fists repeat on every call.
        if (!current || current->GetSceneObject().Name() != "Fists") weapons->ActivateFists();
    }
}

// Plays the next step when a countdown runs out, and the countdown runs faster with stronger
// input. Full input gives a rate of 2, so a clip of 0.8 s leads to the next step after 0.4 s.
void Human::Footsteps() {
    const AnimationController* driver = animController.Get();
    Engine::AudioSource* source = AudioSource.Get();
    if (!driver || !source || footsteps.empty()) return;
    if (!driver->AnimOnGround && !IsInWater) return;
    float a = 2.0f *
              std::max(std::fabs(driver->GetForwardAmount()), std::fabs(driver->GetStrafeAmount()));
    // Weak input is slowed further: an amount of 0.25 gives 0.5, then 0.125, and still steps
    // slowly; 0.15 gives 0.3, then 0.075, and falls under the limit below, so it is silent.
    if (a <= 0.6f) a /= lowInputMultiplier;
    if (a <= 0.1f) return;
    // The list is public and may have shrunk since the last step, so the index is brought back
    // into range before use.
    footstepIndex = std::clamp(footstepIndex, 0, static_cast<int>(footsteps.size()) - 1);
    if (!source->IsPlaying()) {
        const Engine::AudioClipPtr& clip = footsteps[footstepIndex];
        source->SetClip(clip);
        source->Play();
        timeToClipEnd = clip ? clip->Length() : 0.0f;
        return;
    }
    timeToClipEnd -= a * Engine::Time::DeltaTime();
    if (timeToClipEnd > 0.0f) return;
    footstepIndex = footstepIndex + 1 < static_cast<int>(footsteps.size()) ? footstepIndex + 1 : 0;
    // With an empty splash list the index stays 0, and the size test below keeps it from being
    // read.
    SplashIndex = SplashIndex + 1 < static_cast<int>(SwimSplashes.size()) ? SplashIndex + 1 : 0;
    timeToClipEnd = source->Clip() ? source->Clip()->Length() : 0.0f;
    if (IsInWater && !SwimSplashes.empty())
        source->PlayOneShot(SwimSplashes[SplashIndex]);
    else
        source->PlayOneShot(footsteps[footstepIndex]);
}

// ---------------------------------------------------------------------------------------------
// Weapons and the attack state

AttackState& Human::UpdateAttackState(bool attack) {
    // The one state object is reused and returned by reference, so it is reset first; a caller
    // holding the reference sees it change on the next call.
    attackState.MeleeAttackState = MeleeAttackState::None;
    attackState.RangedAttackState = RangedAttackState::None;
    attackState.RangedWeaponType = Game::Weapons::RangedWeaponType::None;
    attackState.MeleeWeaponType = MeleeWeaponType::Hand;
    attackState.Aim = false;
    attackState.CanAttack = false;
    const Game::Weapons::WeaponController* weapons = weaponController.Get();
    Game::Weapons::Weapon* current = weapons ? weapons->CurrentWeapon() : nullptr;
    auto* gun = dynamic_cast<RangedWeapon*>(current);
    // Set before the early return, so the gun type is known even while not attacking.
    if (gun) attackState.RangedWeaponType = gun->RangedWeaponType;
    if (!attack) return attackState;
    if (gun) {
        // A gun is aimed whenever an attack is asked for, but CanAttack needs the Shoot state.
        attackState.Aim = true;
        attackState.RangedAttackState = gun->GetRangedAttackState();
        attackState.CanAttack = attackState.RangedAttackState == RangedAttackState::Shoot;
        return attackState;
    }
    if (auto* melee = dynamic_cast<MeleeWeapon*>(current)) {
        attackState.MeleeWeaponType = melee->MeleeType;
        if (melee->IsOnCooldown()) {
            // On cooldown the body keeps its aim but may not strike. A ready weapon that reports
            // None or Idle leaves before Aim is set.
            attackState.MeleeAttackState = MeleeAttackState::Idle;
        } else {
            attackState.MeleeAttackState = melee->GetMeleeAttackState();
            if (attackState.MeleeAttackState == MeleeAttackState::None ||
                attackState.MeleeAttackState == MeleeAttackState::Idle)
                return attackState;
            attackState.CanAttack = true;
        }
        attackState.Aim = true;
    }
    return attackState;
}

void Human::Attack() {
    if (Game::Weapons::WeaponController* weapons = weaponController.Get()) weapons->Attack();
}

void Human::Attack(HitEntity* target) {
    if (Game::Weapons::WeaponController* weapons = weaponController.Get()) weapons->Attack(target);
}

void Human::Attack(const Engine::Vector3& direction) {
    if (Game::Weapons::WeaponController* weapons = weaponController.Get())
        weapons->Attack(direction);
}

void Human::Aim(bool status) {
    Game::Weapons::WeaponController* weapons = weaponController.Get();
    if (!weapons) return;
    if (status)
        weapons->Aim();
    else
        weapons->Hold();
}

bool Human::ChangeTypeOfWeapon(WeaponArchetype archetype) {
    Game::Weapons::WeaponController* weapons = weaponController.Get();
    return weapons && weapons->ActivateWeaponByType(archetype);
}

WeaponArchetype Human::GetWeaponType() const {
    const Game::Weapons::WeaponController* weapons = weaponController.Get();
    const Game::Weapons::Weapon* current = weapons ? weapons->CurrentWeapon() : nullptr;
    return current ? current->Archetype : WeaponArchetype::Melee;
}

Game::Weapons::RangedWeaponType Human::GetRangedWeaponType() const {
    const Game::Weapons::WeaponController* weapons = weaponController.Get();
    // The cast yields null for a null weapon as well as for a melee one, so both give None.
    const auto* gun =
        weapons ? dynamic_cast<const RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    return gun ? gun->RangedWeaponType : Game::Weapons::RangedWeaponType::None;
}

bool Human::CheckWeaponAmmoExist() const {
    const Game::Weapons::WeaponController* weapons = weaponController.Get();
    const auto* gun =
        weapons ? dynamic_cast<const RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    // Empty hands count as having ammunition, just like a melee weapon.
    return !gun || gun->AmmoCount() > 0;
}

void Human::CheckReloadOnWakeUp() {
    if (Game::Weapons::WeaponController* weapons = weaponController.Get())
        weapons->CheckReloadOnWakeUp();
}

}  // namespace Game::Character::CharacterController
