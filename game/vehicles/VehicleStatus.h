// The health of a vehicle: its hit entity. It shows the damage as smoke in four stages, burns
// in the last one, offers the player a repair of his own vehicle before it is lost, and when
// destroyed kills its driver, leaves a wreck with an explosion, throws the player out and goes
// back to the pool.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/character/damage/HitEntity.h"

namespace Engine {
class Collider;
class ParticleEmitter;
}  // namespace Engine

namespace Game::Character::Collision {
class IgnoreCollision;
}

namespace Game::Vehicle {

class DrivableVehicle;

class VehicleStatus : public Game::Character::CharacterController::HitEntity {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using DamageType = Game::Character::CharacterController::DamageType;

    enum class SmokeState : int { None = 0, Low = 1, Medium = 2, Critical = 3 };
    // Health fraction above which each stage shows, scanned from the top.
    struct SmokeRate {
        float threshold;
        SmokeState stage;
    };
    static constexpr std::array<SmokeRate, 4> SmokeRates = {{{0.7f, SmokeState::None},
                                                             {0.5f, SmokeState::Low},
                                                             {0.2f, SmokeState::Medium},
                                                             {0.0f, SmokeState::Critical}}};
    // The smoke effect of one stage.
    struct Smoke {
        VehicleStatus::SmokeState SmokeState = VehicleStatus::SmokeState::None;
        Engine::Ref<Engine::SceneObject> SmokeParticle;
    };
    // Force and torque scale of the wreck, and the push on the thrown-out player's ragdoll.
    static constexpr float DeadVelocity = 250000.0f;
    static constexpr float CorpseVelocityPower = 10.0f;
    // [Units: health] of each burn tick, one a second.
    static constexpr float BurnDamage = 10.0f;

    // An armoured vehicle protects its driver.
    bool IsArmored = false;
    // The wreck and the explosion; without both a dead vehicle is only put away.
    Engine::Ref<Engine::SceneObject> DestroyReplace;
    Engine::Vector3 DestroyOffset{0.0f};
    // Where the smoke shows; none without it.
    Engine::Ref<Engine::SceneObject> SmokePoint;
    std::vector<Smoke> CarSmokes;
    Engine::Ref<Engine::SceneObject> Explosion;
    // [Units: seconds] the wreck stays.
    float ReplacementDestroyTime = 5.0f;
    // Further colliders of the vehicle that the chase camera passes through while it is driven.
    std::vector<Engine::Ref<Engine::Collider>> AdditionalColliders;

    // The body this status belongs to, found among the parents on first use.
    DrivableVehicle* Vehicle() const;
    // Who drives: the owner of the vehicle's hits on others; null when empty.
    HitEntity* GetVehicleDriver() const;
    // Gives the driver its faction, or none.
    void SetFaction(Game::Character::CharacterController::Faction faction) { Faction = faction; }

    // The car takes the robot's health itself: its hits become the robot's. Given a new health,
    // the car has its own again.
    void ShareHealthOf(HitEntity& robot);
    void GiveOwnHealth();
    HitEntity* HealthOwner() const { return healthOwner.Get(); }

    // Current over maximum health, rounded to one decimal, half to even.
    float HealthProcent() const;
    SmokeState CalculateSmokeState(float fraction) const;
    void UpdateSmokeState();
    // The smoke template of the stage; null when none is set for it.
    Engine::SceneObject* GetCurrentSmoke(SmokeState state) const;
    SmokeState CurrentSmokeState() const { return currentSmokeState; }
    Engine::SceneObject* CurrentSmoke() const { return currentSmoke.Get(); }
    // Sets the vehicle on fire: the engine stops and 10 health burn away each second.
    void IgniteCar();
    void WorsenRelations();
    // While driven the camera passes through the vehicle: markers on this object and on each
    // additional collider's, taken away at the ride's end or when the vehicle goes to the pool.
    void SetCameraIgnoreCollision();
    void RemoveCameraIgnoreCollision();
    // Adds health; a burning vehicle stops burning and its engine starts again.
    void Repair(float amount);
    void OnDieAction(bool notDie);
    void DeInitOnExplosion();
    bool IsBurning() const { return burned; }
    // The wreck spawned last.
    Engine::SceneObject* DestroyedObject() const { return destroyedObject.Get(); }

    void Initialization(bool setUpHealth = true) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Engine::Vector3& hitPos,
               const Engine::Vector3& hitVector, float defenceReduction) override;
    void OnDie() override;
    void OnEnable() override;

private:
    // Whether the player sits in this vehicle as his own.
    bool OwnVehicle() const;
    void ApplyHit(DamageType damageType, HitEntity* owner, float damage,
                  const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                  float defenceReduction);
    // A hit on the player's own vehicle, after any repair offer.
    void TakeOwnHit(DamageType damageType, HitEntity* owner, float damage,
                    const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                    float defenceReduction, bool transformer);
    void SetEngine(bool on);
    void PutSmokeAway();
    Engine::Routine Burn();

    mutable Engine::Ref<DrivableVehicle> vehicle;
    Engine::Ref<HitEntity> healthOwner;
    float ownMaxHealth = 100.0f;
    SmokeState currentSmokeState = SmokeState::None;
    Engine::Ref<Engine::SceneObject> currentSmoke;
    Engine::Ref<Engine::SceneObject> destroyedObject;
    Engine::RoutineHandle burnRoutine;
    std::vector<Engine::Ref<Game::Character::Collision::IgnoreCollision>> ignoreCollisionsInstance;
    bool burned = false;
    // The repair offer is open: its answer ends it once.
    bool offerOpen = false;
    // Within the offer's own call: an answer given at once comes before the hit is applied.
    bool offering = false;
};

}  // namespace Game::Vehicle
