// The body driver of an NPC under combat behaviour: once a frame it takes one input record (where
// to go, where to look, the attack state), turns the body, checks the ground, picks the collider's
// friction, sets the body's velocity and writes the parameters the NPC animator reads.
//
// Phases of Move: input -> automatic and extra turn -> ground check -> friction -> velocity (air
// control, extra gravity) -> animator parameters -> body velocity.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/movement/AttackState.h"

namespace Engine {
class Animator;
class Collider;
class PhysicMaterial;
class Rigidbody;
class SceneObject;
}  // namespace Engine

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Vehicle {
enum class VehicleType : int;
}

namespace Game::Enemy {

class BaseNPC;

class SmartHumanoidAnimationController : public Engine::Component {
public:
    // [Units: metres per second] twice the rising speed below which the ground is tested.
    static constexpr float MaxCheckGroundVerticalVelocity = 5.0f;
    // [Units: metres per second] of air control.
    static constexpr float AirSpeed = 6.0f;
    static constexpr float AirControl = 2.0f;
    static constexpr float AnimSpeedMultiplier = 1.0f;

    struct Input {
        // The wanted world move; its length is the speed.
        Engine::Vector3 CamMove{0.0f};
        // x strafe and y forward, read only while aiming.
        Engine::Vector3 InputMove{0.0f};
        Engine::Vector3 LookPos{0.0f};
        bool SmoothAimRotation = false;
        bool AimTurn = false;
        Game::Character::CharacterController::AttackState AttackState;
    };

    bool DebugLog = false;
    // [Units: degrees] a look point farther to the side than this turns a standing body.
    float AutoTurnThresholdAngle = 100.0f;
    float AutoTurnSpeed = 2.0f;
    // [Units: degrees per second per unit of turn]
    float StationaryTurnSpeed = 180.0f;
    float MovingTurnSpeed = 360.0f;
    float MoveSpeedMultiplier = 1.0f;
    // The layers that count as ground and obstacles.
    Engine::LayerMask GroundLayerMask = Engine::LayerMask::All();
    // [Units: metres per second] the body is pulled onto the ground at most this fast.
    float GroundStickyEffect = 1.0f;
    std::shared_ptr<Engine::PhysicMaterial> ZeroFrictionMaterial;
    std::shared_ptr<Engine::PhysicMaterial> HighFrictionMaterial;
    float GravityMultiplier = 2.0f;
    Game::Character::CharacterController::LookAtWeights LookAtWeights;
    // Given the landing speed; optional.
    std::function<void(float)> OnFallImpactCallback;
    // The robot's smash explosion; optional.
    Engine::Ref<Engine::SceneObject> SmashPrefab;
    // Overrides the look point when set.
    Engine::Ref<Engine::Transform> LookTarget;

    void Awake() override;
    void Init(BaseNPC& npc);
    void DeInit();
    // The per-frame step, from the combat controller.
    void Move(const Input& input);
    // While the animator holds "ForceGet" the NPC neither moves nor attacks.
    bool CantMove() const;
    void StartInCar(Game::Vehicle::VehicleType vehicleType, bool force, bool driverDead);
    void Smash(Game::Character::CharacterController::HitEntity* owner,
               const std::vector<Engine::SceneObject*>& ignored);
    // The hero or another robot straight in front at 3 m height within 5 m.
    bool HasRobotInFront() const;
    // The NPC animator's passes, forwarded by the NPC.
    void OnNpcAnimatorMove();
    void OnNpcAnimatorIK();

    bool OnGround() const { return onGround; }
    float TurnAmount() const { return turnAmount; }
    float ForwardAmount() const { return forwardAmount; }

private:
    void ConvertInput(const Input& in);
    void CheckGround();
    void SetFriction();
    void ApplyVelocity();
    void UpdateAnimator();

    Engine::Ref<Engine::Animator> controlledAnimator;
    Engine::Ref<Engine::Rigidbody> rbody;
    Engine::Ref<Engine::Collider> mainCollider;
    // The collider's own material, given back when the fight is over: a walker's frictionless
    // one lets it step up kerbs.
    std::shared_ptr<Engine::PhysicMaterial> ownMaterial;
    Engine::Ref<Engine::Transform> rootTransform;
    Input input;
    Engine::Vector3 velocity{0.0f};
    Engine::Vector3 lookPos{0.0f};
    float turnAmount = 0.0f;
    float forwardAmount = 0.0f;
    float strafeAmount = 0.0f;
    bool onGround = true;
    bool isRobot = false;

    int forwardHash = 0, turnHash = 0, onGroundHash = 0, strafeHash = 0, strafeDirHash = 0,
        isMovingHash = 0, doMeleeHash = 0, meleeHash = 0, meleeWeaponTypeHash = 0, doSmashHash = 0,
        rangedWeaponTypeHash = 0, rangedWeaponShootHash = 0, rangedWeaponRechargeHash = 0,
        forceGetHash = 0, startInCarHash = 0, deadInCarHash = 0, vehicleTypeHash = 0;
};

}  // namespace Game::Enemy
