// The driver of a ragdoll phase, placed under the ragdoll's hips with the ragdoll's status: it
// remembers the hidden body, decides when the ragdoll has come to rest, blends the ragdoll's
// pose into a get-up animation and hands position and health back to the body, alive or dead.
//
// Phases: Ragdolled (limp, from Init) -> BlendToAnim (at rest) -> Animated (blend done) ->
// hand-back after the get-up animation's length -> the driver back in the pool.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/character/damage/HitEntity.h"
#include "game/npc/RagdollMark.h"

namespace Game::Character::CharacterController {
class Human;
class Player;
}  // namespace Game::Character::CharacterController

namespace Game::Enemy {

class RagdollStatus;
class HumanoidStatusNPC;

enum class RagdollState : int {
    Animated = 0,
    Ragdolled = 1,
    BlendToAnim = 2,
};

class RagdollWakeUper : public Engine::Component {
public:
    // [Units: seconds] of the blend before the get-up animation plays alone.
    static constexpr float getUpTransTime = 0.05f;
    // [Units: seconds] after the fall before a player's ragdoll forces its way up.
    static constexpr float ForceWakeupTime = 10.0f;
    // [Units: metres]
    static constexpr float PushRigidbodiesRadius = 10.0f;
    static constexpr float PushForce = 500.0f;
    static constexpr float PeriodicDamage = 10.0f;
    // [Units: seconds] between two straightenings of a pinned ragdoll.
    static constexpr float ResistTimeout = 3.0f;
    // The layer "BigDynamic", resolved whenever a driver wakes.
    static int BigDynamicLayerNumber;

    struct BodyPart {
        Engine::Ref<Engine::Transform> Transform;
        Engine::Vector3 StoredPosition{0.0f};
        Engine::Quaternion StoredRotation{1, 0, 0, 0};
    };

    // [Units: seconds] of the blend from the ragdoll's pose to the animation.
    float BlendTime = 0.5f;
    // Layers the ground ray looks for when the body is put back on its feet.
    Engine::LayerMask RayLayerMask = Engine::LayerMask::All();
    // Given to the ragdoll's animator for the phase: bools "GetUpFromBack", "GetUpFromChest".
    std::shared_ptr<const Engine::AnimatorController> WakeUpAnimController;
    // [Units: seconds]
    float WakeUpFromChestAnimLength = 2.0f;
    float WakeUpFromBackAnimationLength = 2.2f;
    RagdollState CurrentState = RagdollState::Ragdolled;

    // Starts the phase for the hidden body.
    void Init(Engine::SceneObject& rootObject, float maxHp, float currentHp,
              const Game::Character::CharacterController::Defence& defence,
              Game::Character::CharacterController::Faction faction);
    // True: a limp ragdoll stores its pose and starts getting up. False: an animated one goes
    // limp again, its pending hand-back cancelled.
    void SetRagdollWakeUpStatus(bool wakeUp);
    // A ragdoll getting up or animated goes limp again.
    void RagdollAgain();
    // The player's ragdoll that cannot come to rest, after 10 s down: it pushes the heavy
    // objects around away, hurts and straightens its limbs every 3 s.
    void TryWakeup();
    // An NPC's ragdoll sinks and drowns.
    void Drowning(float waterDepth);
    // The ragdoll was hurt: the player's body loses as much at once; an animated NPC falls
    // again.
    void OnHealthChange(float amount);
    // Ends the phase for good: the body is placed where the ragdoll lies and either dies
    // (running its death handling when asked) or comes back with the ragdoll's health.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);
    // The body is a human (the player's kind), not an NPC's.
    bool IsPlayer() const;
    void BackToPlayer(Game::Character::CharacterController::Player& player);
    Game::Character::CharacterController::HitEntity* OriginHitEntity() const {
        return mainHitEntity.Get();
    }
    Engine::SceneObject* MainObject() const { return mainObject.Get(); }
    static void SetupRagdollMark(Engine::SceneObject& object);

    void Awake() override;
    void LateUpdate() override;

private:
    void SetBodiesKinematic(bool kinematic) const;
    void Blend();
    Engine::Routine HandBackAfter(float seconds);
    Engine::Transform* Bone(Engine::HumanBodyBones bone) const;
    Engine::Transform* Hips() const;

    float rdEndTime = -100.0f;
    Engine::Vector3 rdHipPosition{0.0f};
    Engine::Vector3 rdHeadPosition{0.0f};
    Engine::Vector3 rdFeetPosition{0.0f};
    std::vector<BodyPart> bodyParts;
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<Engine::Transform> rootTransform;
    Engine::Ref<Engine::SceneObject> mainObject;
    Engine::Ref<Game::Character::CharacterController::HitEntity> mainHitEntity;
    Engine::Ref<Game::Character::CharacterController::Human> mainHuman;
    Engine::Ref<HumanoidStatusNPC> humanoidNPC;
    float currentReplaceTime = 0.0f;
    Engine::Ref<RagdollStatus> rdStatus;
    // [Units: seconds] a dead ragdoll stays.
    float ragDollDestroyTime = 0.0f;
    float knockdownTime = 0.0f;
    float resistTime = 0.0f;
};

}  // namespace Game::Enemy
