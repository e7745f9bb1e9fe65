/*
 * Carries damage to a vehicle from the first hit to its replacement by a wreck. OnHit passes a hit
 * to the robot that shares the health, or applies it through ApplyHit, refreshes the smoke stage
 * and lights the fire at Critical; Burn then drains health through the same ApplyHit. OnDie leads
 * to OnDieAction, which kills the driver, spawns wreck and blast, and ends in DeInitOnExplosion,
 * where the occupants are put out before the body goes to the pool. The flags Dead, burned and
 * offerOpen tie these steps together, and the hook set in OnEnable clears them for the next use.
 */
#include "game/vehicles/VehicleStatus.h"

#include <cmath>
#include <exception>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/collision/IgnoreCollision.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/combat/explosions/Explosion.h"
#include "game/core/pool/PoolManager.h"
#include "game/economy/HelpfullAdsManager.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"

namespace Game::Vehicle {

using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::FactionsManager;
using Game::GlobalComponent::HelpfulAds::HelpfullAdsManager;
using Game::GlobalComponent::HelpfulAds::HelpfullAdsType;

namespace {

PlayerInteractionsManager* Interactions() {
    return PlayerInteractionsManager::Instance();
}

// A scene without the faction service has nobody to report to.
FactionsManager* Factions() {
    // The service reports its absence by an exception; turned into null here, it cannot break off
    // a hit or a death halfway.
    try {
        return &FactionsManager::Instance();
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The body, the driver, the robot's health

DrivableVehicle* VehicleStatus::Vehicle() const {
    // The walk starts at this object itself and ends at the nearest body above it. Only a find is
    // kept, so a status not yet placed under a body searches again on the next call, and callers
    // must expect null.
    if (!vehicle) {
        for (const Engine::Transform* t = &GetTransform(); t; t = t->Parent())
            if (auto* body = t->GetSceneObject().GetComponent<DrivableVehicle>()) {
                vehicle = body;
                break;
            }
    }
    return vehicle.Get();
}

VehicleStatus::HitEntity* VehicleStatus::GetVehicleDriver() const {
    const DrivableVehicle* body = Vehicle();
    if (!body) return nullptr;
    return body->CurrentDriver.Get();
}

void VehicleStatus::ShareHealthOf(HitEntity& robot) {
    // Saved only when no robot is linked yet: on a second call Health already holds a robot's
    // copy, and its maximum would overwrite the car's own.
    if (!healthOwner) ownMaxHealth = Health.Max;
    healthOwner = &robot;
    Health = robot.Health;
    Defence.Set(robot.Defence);
    Faction = robot.Faction;
}

void VehicleStatus::GiveOwnHealth() {
    healthOwner.Reset();
    // Health still holds the robot's values here, so the stat is built anew from the saved
    // maximum, which is 100 if ShareHealthOf never ran.
    Health = Game::Character::Stats::CharacterStat(Health.Name, ownMaxHealth, 0.0f);
    Health.Setup();
}

bool VehicleStatus::OwnVehicle() const {
    const PlayerInteractionsManager* interactions = Interactions();
    // Both tests count: a vehicle the player drove last but has left is not his own here, and its
    // hits take the path of any other vehicle.
    return interactions && interactions->inVehicle &&
           interactions->LastDrivableVehicle.Get() == Vehicle();
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void VehicleStatus::Initialization(bool setUpHealth) {
    HitEntity::Initialization(setUpHealth);
    // Without setUpHealth the health and the smoke stay as they are; Dead is cleared either way.
    if (setUpHealth) {
        Health.Setup();
        UpdateSmokeState();
    }
    Dead = false;
    if (!MainCollider) MainCollider = GetComponent<Engine::Collider>();
}

void VehicleStatus::OnEnable() {
    DrivableVehicle* body = Vehicle();
    if (!body) return;
    // Back in the pool the vehicle is whole again, for its next use.
    Engine::Ref<VehicleStatus> self = this;
    // The hook holds a Ref instead of this, because the status may be gone when the pool calls it.
    // Health is set up before the smoke update, which reads it to choose the stage.
    PoolManager::Instance().AddBeforeReturnEvent(&body->GetSceneObject(),
                                                 [self](Engine::SceneObject&) {
                                                     VehicleStatus* status = self.Get();
                                                     if (!status) return;
                                                     status->Dead = false;
                                                     // Also ends Burn, whose loop runs only while this is
                                                     // set.
                                                     status->burned = false;
                                                     status->offerOpen = false;
                                                     status->Immortal = false;
                                                     status->Health.Setup();
                                                     status->UpdateSmokeState();
                                                 });
}

// ---------------------------------------------------------------------------------------------
// Smoke

float VehicleStatus::HealthProcent() const {
    if (Health.Max <= 0.0f) return 0.0f;
    // Rounding decides the stage at the edges: 25 of 100 gives 2.5, rounded to 2, so 0.2 and
    // Critical; 26 of 100 gives 2.6, rounded to 3, so 0.3 and Medium.
    return std::nearbyint(Health.Current / Health.Max * 10.0f) / 10.0f;
}

VehicleStatus::SmokeState VehicleStatus::CalculateSmokeState(float fraction) const {
    // The first threshold strictly below the fraction wins, so the table must stay sorted from
    // high to low. Exactly 0.7 is already Low, and exactly 0.2 is Critical.
    for (const SmokeRate& rate : SmokeRates)
        if (fraction > rate.threshold) return rate.stage;
    // A fraction of 0 is above no threshold and keeps the present stage. After DeInitOnExplosion
    // has set None, a later update at zero health therefore brings no smoke back.
    return currentSmokeState;
}

Engine::SceneObject* VehicleStatus::GetCurrentSmoke(SmokeState state) const {
    for (const Smoke& smoke : CarSmokes)
        if (smoke.SmokeState == state) return smoke.SmokeParticle.Get();
    return nullptr;
}

void VehicleStatus::PutSmokeAway() {
    if (Engine::SceneObject* smoke = currentSmoke.Get()) {
        // Stopped before it is handed back, so that the effect does not lie in the pool still
        // playing.
        for (Engine::ParticleSystem* system :
             smoke->GetComponentsInChildren<Engine::ParticleSystem>(true))
            system->Stop();
        PoolManager::Instance().ReturnToPool(smoke);
    }
    currentSmoke.Reset();
}

void VehicleStatus::UpdateSmokeState() {
    Engine::SceneObject* point = SmokePoint.Get();
    // Without a smoke point the stage does not move either, so the Critical checks after a hit do
    // not light the fire.
    if (!point) return;
    const SmokeState stage = CalculateSmokeState(HealthProcent());
    if (stage == currentSmokeState) return;
    // Stored before the effect is looked up: a stage without a template still counts, removes the
    // old smoke and can start the fire.
    currentSmokeState = stage;
    PutSmokeAway();
    Engine::SceneObject* prefab = GetCurrentSmoke(stage);
    if (!prefab) return;
    Engine::SceneObject* smoke = PoolManager::Instance().GetFromPool(*prefab);
    if (!smoke) return;
    smoke->GetTransform().SetParent(&point->GetTransform(), false);
    smoke->GetTransform().SetLocalPosition(Engine::Vec3::Zero);
    smoke->GetTransform().SetLocalRotation(Engine::Quat::Identity);
    for (Engine::ParticleSystem* system :
         smoke->GetComponentsInChildren<Engine::ParticleSystem>(true))
        system->Play();
    currentSmoke = smoke;
}

// ---------------------------------------------------------------------------------------------
// Hits

void VehicleStatus::ApplyHit(DamageType damageType, HitEntity* owner, float damage,
                             const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                             float defenceReduction) {
    // The qualified call goes straight to the base and skips the override below, so it makes no
    // offer, changes no smoke and cannot recurse. Burn relies on this for its ticks.
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void VehicleStatus::OnHit(DamageType damageType, HitEntity* owner, float damage,
                          const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                          float defenceReduction) {
    if (HitEntity* robot = healthOwner.Get()) {
        // One health for both forms: the robot takes the hit, the car shows it.
        robot->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        Health.Current = robot->Health.Current;
        return;
    }
    if (Dead) return;
    const PlayerInteractionsManager* interactions = Interactions();
    const auto* hero = interactions ? interactions->Player() : nullptr;
    const bool transformer = hero && hero->IsTransformer;
    if (OwnVehicle()) {
        // Foresees the stage after this hit, using the damage as passed in. At 30 of 100 a hit of
        // 8 leaves 0.22, rounded to 0.2, which is Critical, so the offer is made before the hit
        // lands. A deadly hit would give 0, which matches no stage; the floor of 0.1 makes it
        // Critical too.
        const float left = Health.Max > 0.0f ? (Health.Current - damage) / Health.Max : 0.0f;
        const float predicted = std::nearbyint(std::max(0.1f, left) * 10.0f) / 10.0f;
        HelpfullAdsManager* ads = HelpfullAdsManager::Instance();
        if (!transformer && !offerOpen && CalculateSmokeState(predicted) == SmokeState::Critical &&
            ads) {
            // While the offer is open the vehicle takes no health. Declined or not made, the
            // hit counts as any other: the vehicle is lost only when its health is gone.
            Immortal = true;
            offerOpen = true;
            offering = true;
            Engine::Ref<VehicleStatus> self = this;
            Engine::Ref<HitEntity> attacker = owner;
            // The capture by value copies hitPos and hitVector although they are references, so an
            // answer given after OnHit has returned still has valid data.
            ads->OfferAssistance(HelpfullAdsType::VehicleRepair, [=](bool accepted) {
                VehicleStatus* status = self.Get();
                // An answer is dropped when the status is gone or when the return to the pool has
                // already closed the offer.
                if (!status || !status->offerOpen) return;
                status->offerOpen = false;
                status->Immortal = false;
                // An answer that came later finds the hit taken while immortal: declined, it
                // counts after all, without a second offer.
                if (!accepted && !status->offering)
                    status->TakeOwnHit(damageType, attacker.Get(), damage, hitPos, hitVector,
                                       defenceReduction, false);
            });
            offering = false;
        }
        // After an immediate answer Immortal is already off and the hit lands here, once. While
        // the answer is pending the hit passes through here with Immortal set, as do further hits,
        // which open no second offer.
        TakeOwnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction, transformer);
        return;
    }
    ApplyHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    UpdateSmokeState();
    if (currentSmokeState == SmokeState::Critical) IgniteCar();
    if (owner && interactions && owner == static_cast<const HitEntity*>(interactions->Player()))
        WorsenRelations();
}

void VehicleStatus::TakeOwnHit(DamageType damageType, HitEntity* owner, float damage,
                               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                               float defenceReduction, bool transformer) {
    ApplyHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // A transformer's vehicle shows no smoke and catches no fire from hits; its offer comes in
    // OnDie instead.
    if (transformer) return;
    UpdateSmokeState();
    if (currentSmokeState == SmokeState::Critical) IgniteCar();
}

void VehicleStatus::WorsenRelations() {
    HitEntity* driver = GetVehicleDriver();
    // Hitting an empty vehicle offends nobody.
    if (!driver) return;
    if (FactionsManager* factions = Factions()) factions->PlayerAttackHuman(driver);
}

// ---------------------------------------------------------------------------------------------
// The chase camera

void VehicleStatus::SetCameraIgnoreCollision() {
    using Game::Character::Collision::IgnoreCollision;
    // A ride that starts again before the last one's markers went keeps one set.
    RemoveCameraIgnoreCollision();
    ignoreCollisionsInstance.emplace_back(GetSceneObject().AddComponent<IgnoreCollision>());
    for (const Engine::Ref<Engine::Collider>& collider : AdditionalColliders)
        if (Engine::Collider* c = collider.Get())
            ignoreCollisionsInstance.emplace_back(
                c->GetSceneObject().AddComponent<IgnoreCollision>());
    DrivableVehicle* body = Vehicle();
    if (!body) return;
    Engine::Ref<VehicleStatus> self = this;
    PoolManager::Instance().AddBeforeReturnEvent(&body->GetSceneObject(),
                                                 [self](Engine::SceneObject&) {
                                                     if (VehicleStatus* status = self.Get())
                                                         status->RemoveCameraIgnoreCollision();
                                                 });
}

void VehicleStatus::RemoveCameraIgnoreCollision() {
    // Markers already gone with their objects are skipped, and the list ends empty, so a repeated
    // call does nothing.
    for (const auto& marker : ignoreCollisionsInstance)
        if (auto* m = marker.Get()) Engine::Destroy(m);
    ignoreCollisionsInstance.clear();
}

// ---------------------------------------------------------------------------------------------
// Fire and repair

void VehicleStatus::SetEngine(bool on) {
    const DrivableVehicle* body = Vehicle();
    VehicleController* ride = body ? body->controller.Get() : nullptr;
    // The engine can be switched only during a ride; an empty vehicle has no controller and burns
    // all the same.
    if (!ride) return;
    if (on)
        ride->EnableEngine();
    else
        ride->DisableEngine();
}

void VehicleStatus::IgniteCar() {
    // Hits at Critical call this again and again; the burned check keeps a single Burn running.
    // The active check stops a vehicle that its last hit has already put away from catching fire.
    if (!GetSceneObject().ActiveInHierarchy() || burned) return;
    // Must be set before Burn starts, since its loop tests it first.
    burned = true;
    SetEngine(false);
    burnRoutine = StartRoutine(Burn());
}

Engine::Routine VehicleStatus::Burn() {
    while (burned && !Dead) {
        // The tick comes before the wait. If ticks land in full, a vehicle lit at 20 health has 10
        // after the first and none a second later. The loop tests both flags again after each
        // wait.
        ApplyHit(DamageType::Instant, nullptr, BurnDamage, GetTransform().Position(),
                 GetTransform().Up(), 0.0f);
        co_await Engine::WaitForSeconds(1.0f);
    }
}

void VehicleStatus::Repair(float amount) {
    Health.Change(amount);
    UpdateSmokeState();
    // A repair puts the fire out even if the stage is still Critical; the next hit that finds it
    // so lights it again. A destroyed vehicle has burned cleared, so its engine is not restarted
    // here.
    if (!burned) return;
    SetEngine(true);
    StopRoutine(burnRoutine);
    burned = false;
}

// ---------------------------------------------------------------------------------------------
// Death

void VehicleStatus::OnDie() {
    if (Dead) return;
    HelpfullAdsManager* ads = HelpfullAdsManager::Instance();
    const PlayerInteractionsManager* interactions = Interactions();
    const auto* hero = interactions ? interactions->Player() : nullptr;
    // Only a transformer in his own vehicle gets this offer. Death waits for the answer: accepted,
    // OnDieAction returns at once; declined, it goes on as for any other vehicle.
    if (ads && hero && hero->IsTransformer && OwnVehicle()) {
        Engine::Ref<VehicleStatus> self = this;
        ads->OfferAssistance(HelpfullAdsType::Heal, [self](bool accepted) {
            if (VehicleStatus* status = self.Get()) status->OnDieAction(accepted);
        });
        return;
    }
    OnDieAction(false);
}

void VehicleStatus::OnDieAction(bool notDie) {
    // Once per life: a late answer or another burn tick makes no second wreck.
    if (notDie || Dead) return;
    DrivableVehicle* body = Vehicle();
    HitEntity* killer = LastHitOwner.Get();
    if (body)
        if (Game::Enemy::DriverStatus* driver = body->CurrentDriver.Get()) {
            // Names the vehicle's last attacker as the driver's too. The driver must be dealt with
            // here, while he is still seated, because DeInitOnExplosion empties the vehicle.
            driver->LastHitOwner = killer;
            const PlayerInteractionsManager* interactions = Interactions();
            // A crime is reported only if the player destroyed a vehicle with a driver in it; an
            // empty one costs him nothing here.
            if (killer && interactions && killer == interactions->Player())
                if (FactionsManager* factions = Factions()) factions->CommitedACrime();
            driver->Die(killer);
        }
    burned = false;
    HitEntity::OnDie();
    if (!body) return;
    PoolManager& pool = PoolManager::Instance();
    Engine::SceneObject* wreckPrefab = DestroyReplace.Get();
    Engine::SceneObject* blastPrefab = Explosion.Get();
    if (wreckPrefab && blastPrefab) {
        const Engine::Transform& t = body->GetTransform();
        // The wreck takes over the body's place and rotation. DestroyOffset is added to the
        // position unrotated, so it does not turn with the vehicle.
        Engine::SceneObject* wreck =
            pool.GetFromPool(*wreckPrefab, t.Position() + DestroyOffset, t.Rotation());
        destroyedObject = wreck;
        if (wreck) {
            if (auto* rb = wreck->GetComponent<Engine::Rigidbody>()) {
                // Thrown upwards, pushed along the last hit in proportion to its damage, and spun
                // by a random torque on each axis, so wrecks tumble differently.
                rb->AddForce(Engine::Vec3::Up * DeadVelocity);
                rb->AddForce(LastHitVector * LastDamage);
                rb->AddTorque({Engine::Random::Range(-DeadVelocity, DeadVelocity),
                               Engine::Random::Range(-DeadVelocity, DeadVelocity),
                               Engine::Random::Range(-DeadVelocity, DeadVelocity)});
            }
            // A wreck with its own component times its end itself; a plain one is returned by the
            // pool after the same delay.
            if (auto* destroyed = wreck->GetComponent<DestroyedCar>()) {
                destroyed->Init();
                destroyed->DeInitWithDelay(ReplacementDestroyTime);
            } else {
                pool.ReturnToPoolWithDelay(wreck, ReplacementDestroyTime);
            }
        }
        if (auto* blast = pool.GetFromPool<Game::Weapons::Explosion>(*blastPrefab)) {
            blast->GetTransform().SetPosition(t.Position());
            Engine::SceneObject* ignored[2] = {wreck, &GetSceneObject()};
            blast->Init(killer, Game::Weapons::Explosion::IgnoredObjects(ignored, wreck ? 2 : 1));
        }
    }
    // Without a wreck the vehicle is put away all the same: nobody is left seated in a dead one.
    DeInitOnExplosion();
}

void VehicleStatus::DeInitOnExplosion() {
    DrivableVehicle* body = Vehicle();
    if (!body) return;
    // The smoke hangs below the body, so it goes back to the pool on its own before the body does.
    PutSmokeAway();
    // Reset along with the effect: UpdateSmokeState does nothing when the stage is unchanged, so
    // an old Critical would suppress the smoke at the next use.
    currentSmokeState = SmokeState::None;
    PlayerInteractionsManager* interactions = Interactions();
    const bool playerInside =
        interactions && interactions->inVehicle && interactions->LastDrivableVehicle.Get() == body;
    if (playerInside) {
        auto* hero = interactions->Player();
        interactions->InstantExitVehicle(false);
        if (hero) {
            const Engine::Vector3 side = -body->GetTransform().Right();
            // Detached before the body is put away, or the player would be switched off with it.
            // He is set down one unit to the vehicle's left, and his ragdoll parts are pushed the
            // same way, clear of the wreck.
            hero->GetTransform().SetParent(nullptr, true);
            hero->GetTransform().SetPosition(body->GetTransform().Position() + side);
            hero->Die();
            if (!hero->IsTransformer)
                if (Engine::SceneObject* ragdoll = hero->GetCurrentRagdoll())
                    for (Engine::Rigidbody* part :
                         ragdoll->GetComponentsInChildren<Engine::Rigidbody>())
                        part->AddForce(side * CorpseVelocityPower, Engine::ForceMode::Impulse);
        }
        interactions->ResetGetInOutButtons();
    } else {
        body->GetOut();
    }
    // If the pool does not take the body back, it is only switched off, so the dead vehicle leaves
    // the scene either way.
    if (!PoolManager::Instance().ReturnToPool(&body->GetSceneObject()))
        body->GetSceneObject().SetActive(false);
}

}  // namespace Game::Vehicle
