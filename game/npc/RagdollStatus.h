// The damage entity of a whole ragdoll that may still get up, with hit receivers on its main
// bones: it counts as a living ragdoll with the registry for as long as its phase lasts, checks
// once a second whether the ragdoll has come to rest, and passes its damage on to the body.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/character/damage/HitEntity.h"

namespace Engine {
class Rigidbody;
}

namespace Game::Character {
class CharacterWaterSensor;
}

namespace Game::Enemy {

class RagdollWakeUper;
class RagdollDamageReciever;

class RagdollStatus : public Game::Character::CharacterController::HitEntity {
public:
    // [Units: metres per second] a bone faster than this keeps the ragdoll down.
    static constexpr float CanNotWakeUpSpeedPlayer = 0.3f;
    static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
    // [Units: seconds]
    static constexpr float BeginCheckWakeUpAbilityTime = 1.0f;
    static constexpr float CheckWakeUpAbilityPeriod = 1.0f;
    static constexpr float HeadDamageMultiplier = 5.0f;
    static constexpr float DefaultDamageMultiplier = 1.0f;
    static constexpr std::string_view HeadName = "head";
    static constexpr std::string_view ChestName = "chest";
    static constexpr float ToSpecificBodyForceCounter = 1.5f;
    // The bones that get hit receivers.
    static constexpr std::array<std::string_view, 7> SourcedBonesNames = {
        "hips", "head", "chest", "upper_arm.L", "upper_arm.R", "shin.L", "shin.R"};

    // The wake-up driver on the same object.
    Engine::Ref<RagdollWakeUper> wakeUper;
    // The template of the sensor fixed to the chest for the phase.
    Engine::Ref<Engine::SceneObject> BoneSource;
    Engine::Ref<Game::Character::CharacterWaterSensor> WaterSensor;
    // The ragdoll's root object.
    Engine::Ref<Engine::SceneObject> mainRootObject;

    const std::vector<Engine::Ref<RagdollDamageReciever>>& DamageRecievers() const {
        return damageRecievers;
    }
    float CanNotWakeUpSpeed() const { return canNotWakeUpSpeed; }

    void Awake() override;
    // Starts a ragdoll phase with the hidden body's health, defence and side.
    void Init(float maxHp, float currentHp,
              const Game::Character::CharacterController::Defence& defence,
              Engine::SceneObject& rootObject,
              Game::Character::CharacterController::Faction faction);
    // Ends the phase: the receivers let go and the ragdoll is no longer a living one.
    void DeInit();
    // Starts the once-a-second check for rest (while the object is active).
    void CheckWakeUpAbility();
    // Every body of the ragdoll changes velocity by the force, the hit part half as much again.
    void ApplyForce(const Engine::Rigidbody* bodyPart, const Engine::Vector3& force);
    // Every bone turns halfway back towards its rest pose.
    void StraightenBones() const;
    void SetBodiesKinematic(bool kinematic) const;
    // Whether no receiver's bone moves faster than the limit.
    bool AtRest() const;

    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;
    void Drowning(float waterHeight, float drowningDamageCounter) override;

private:
    Engine::Routine WakeUpCheck();

    std::vector<Engine::Ref<RagdollDamageReciever>> damageRecievers;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    std::vector<Engine::Ref<Engine::Rigidbody>> rigidbodies;
    bool rigidbodiesCached = false;
    Engine::Ref<Engine::SceneObject> chestSensor;
};

}  // namespace Game::Enemy
