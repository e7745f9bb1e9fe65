// The movement driver of a humanoid body with an animator, a capsule and a rigid body: each fixed
// step its owner hands it an Input and it picks the locomotion state, climbs obstacles, turns,
// shapes the capsule, finds the ground, moves on the ground (by the animator's root motion) or
// through the air, clings to and climbs walls, and tells the animator what the body does. Its
// clip events end the climbs, smash the ground and time the vehicle entry.
//
// The source is split by concern: AnimationController.cpp (set-up, the step pipeline, ground,
// jumps and falls, root motion), AnimationControllerAnimator.cpp (the animator's parameters,
// look-at, actions and vehicle animations), AnimationControllerClimbing.cpp (obstacles and walls).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/character/movement/AttackState.h"
#include "game/character/movement/Obstacle.h"

namespace RopeNamespace {
class Rope;
}

namespace Engine {
class CapsuleCollider;
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character {
class SurfaceSensor;
}

namespace Game::Character::CharacterController {

class ClimbingSensors;
class Player;

enum class AnimState : int {
    Move = 0,
    MoveAim = 1,
    Crouch = 2,
    Death = 3,
    Obstacle = 4,
    Jump = 5,
    WallClimb = 6,
    GetInOutVehicle = 7,
    Fly = 8,
    FlyAim = 9,
};

// How much the look turns the body, the spine and the head towards the look point.
struct LookAtWeights {
    // [Limits: 0..1] each.
    float weight = 1.0f;
    float bodyWeight = 0.2f;
    float headWeight = 2.5f;
    float eyesWeight = 0.0f;
    float clampWeight = 0.5f;
};

class AnimationController : public Engine::Component {
public:
    enum class RopeShootState : int { FlyStarting = 0, DragStarting = 1, Flying = 2, Default = 3 };

    // What the owner asks of the body this step.
    struct Input {
        // [Limits: length 0..1] the wanted move in world space, relative to the camera.
        Engine::Vector3 camMove{0.0f};
        // The stick: x right, y forward, z 0.
        Engine::Vector3 inputMove{0.0f};
        // The world point the body looks at.
        Engine::Vector3 lookPos{0.0f};
        bool crouch = false;
        bool jump = false;
        bool die = false;
        bool reset = false;
        // Aim turning is damped.
        bool smoothAimRotation = false;
        bool aimTurn = false;
        bool sprint = false;
        bool shootRope = false;
        bool fly = false;
        // The weapon controller's record, shared with it; may be null.
        CharacterController::AttackState* AttackState = nullptr;
    };

    struct AdvancedSettings {
        // [Units: degrees per second per unit of turn] standing and at full forward.
        float stationaryTurnSpeed = 180.0f;
        float movingTurnSpeed = 360.0f;
        // [Limits: > 0] capsule height factors crouching on the ground and in flight.
        float crouchHeightFactor = 0.6f;
        float FlyHeightFactor = 1.2f;
        // [Units: degrees] beyond this a standing body turns towards its look point.
        float autoTurnThresholdAngle = 100.0f;
        float autoTurnSpeed = 2.0f;
        // On the collider while moving and while standing still.
        std::shared_ptr<Engine::PhysicMaterial> zeroFrictionMaterial;
        std::shared_ptr<Engine::PhysicMaterial> highFrictionMaterial;
        // [Units: seconds] after the last step in the air before the next jump.
        float jumpRepeatDelayTime = 0.25f;
        // [Limits: 0..1] phase offset of the leading leg in the run cycle.
        float runCycleLegOffset = 0.2f;
        // The ground, the ceiling above a jump and the glide floor.
        Engine::LayerMask GroundLayerMask;
        // [Units: speed gain] of snapping to the ground.
        float groundStickyEffect = 1.0f;
        // [Units: fixed steps] smoothing time of the pull onto a low and a medium obstacle.
        float climbVelocityLow = 1.0f;
        float climbVelocityMedium = 1.0f;
        LookAtWeights IdlelookAtWeights;
        LookAtWeights AimlookAtWeights;
        LookAtWeights FlyAimlookAtWeights;
        // [Units: fraction of the look distance] added to the aim when flying with a rifle.
        Engine::Vector2 FlyAimCorrection{0.0f};
        // Grounded speed factors of the robot-car body, on land and drowning.
        float DefaultSpeedMult = 1.0f;
        float UnderWaterSpeedMult = 0.5f;
    };

    // [Units: metres] the tallest obstacle probed for.
    static constexpr float MaxmaxHeightObstacle = 3.0f;
    // Of a vehicle clip's length after which the exit counts as done.
    static constexpr float ExitTimeMultipler = 0.7f;
    // The animator layer whose state names the driver reads.
    static constexpr int BaseLayer = 0;
    static constexpr float half = 0.5f;

    // When set, the look point follows it.
    Engine::Ref<Engine::Transform> lookTarget;
    // Every take-off.
    Engine::Event<> JumpEvent;
    // [Units: metres per second] vertical take-off speed.
    float jumpPower = 12.0f;
    // [Units: metres per second per unit of move] horizontal speed in the air.
    float airSpeed = 6.0f;
    // [Units: per second] how fast the air velocity follows the move.
    float airControl = 2.0f;
    // Extra gravity in the air (1: none).
    float gravityMultiplier = 1.0f;
    // [Limits: 0..1] of the stick used when not sprinting.
    float moveToSprintMultiplier = 0.8f;
    // Of the root motion's speed, and the animator's playback speed on the ground.
    float moveSpeedMultiplier = 1.0f;
    float animSpeedMultiplier = 1.0f;
    AdvancedSettings advancedSettings;
    // The layers of climbable obstacles.
    Engine::LayerMask ObstaclesLayerMask;
    // On landing, with the fall velocity in the body's axes.
    std::function<void(const Engine::Vector3&)> OnFallImpactCallback;
    Engine::Ref<Game::Weapons::WeaponController> weaponController;
    // Set by the vehicle entry clip.
    bool tweakStart = false;
    // The body stands on ground.
    bool AnimOnGround = true;
    Engine::Ref<Game::Character::SurfaceSensor> SurfaceSensor;
    Engine::Ref<Engine::Animator> MainAnimator;
    bool useIKLook = true;
    // Logs the ray of the jump's ceiling check.
    bool DebugLog = false;
    // The ground-smash effect and where it goes from the body (right, up, forward).
    Engine::Ref<Engine::SceneObject> SmashPrefab;
    Engine::Vector3 SmashOffset{0.0f, 0.0f, 1.0f};
    bool IsSuperFlying = false;
    bool UseSuperFly = false;
    // Wall climbing is on.
    bool EnableClimbWalls = false;
    // [Units: metres per second] pressing into a wall while climbing it.
    float ClimbingForwardSpeed = 3.0f;
    // [Units: newton seconds] of the push off a wall.
    float JumpOffTheWallForce = 500.0f;
    // [Limits: 0..1] walls steeper than acos of this are climbable.
    float climbDotParameter = 0.5f;
    bool useRope = false;
    bool UseRopeWhileFlying = false;
    // The super landing is in use.
    bool useSuperheroLandings = false;
    // The visual model; its local rotation is cleared on the ground.
    Engine::Ref<Engine::SceneObject> CharacterModel;
    // The hero's HUD buttons of sprinting, the rope, and starting and stopping flight.
    Engine::Ref<Engine::SceneObject> SprintButton;
    std::vector<Engine::Ref<Engine::SceneObject>> ShootRopeButtons;
    std::array<Engine::Ref<Engine::SceneObject>, 2> FlyInputs;
    // Jump and fall gravity factors instead of air control.
    bool useGravityMults = false;
    float jumpGravityMultiplier = 1.0f;
    float fallGravityMultiplier = 1.0f;
    // [Units: metres per second] the fastest fall.
    float MaxFallSpeed = 110.0f;
    // [Units: metres per second] downward speed at which a jump becomes a fall.
    float jumpToFallSpeed = 3.0f;
    // [Units: metres per second] downward speed at which a fall becomes a glide.
    float fallToGlideSpeed = 10.0f;

    // Gliding and super-flight.
    // [Units: metres per second] glide speed along the heading, and per unit of move.
    float superheroAirSpeed = 5.0f;
    float superheroFastAirSpeed = 10.0f;
    // [Units: metres] clear drop needed below the body to glide.
    float MinHeightForGlide = 5.0f;
    Engine::Event<> StartSuperFlyEvent;
    Engine::Event<> StopSuperFlyEvent;
    // FlyInputs (above): the start-flight and stop-flight buttons; a toggle swaps which one shows.
    // [Units: seconds] between two toggles of the fly buttons, and the last toggle.
    float FlyInputsCD = 1.0f;
    float FlyInputsCDstart = 0.0f;
    // [Units: degrees] the pitch limit near the ground or water.
    float MaxAngleNearTheGround = 5.0f;
    // [Units: metres per second] base flight speed; the speeds the stats make of it.
    float SuperFlyDefaultSpeed = 10.0f;
    float SuperFlySpeed = 10.0f;
    float SuperFlyBackwardsSpeed = 5.0f;
    float SuperFlyStrafeSpeed = 5.0f;
    float SuperFlyDefaultSprintSpeed = 30.0f;
    float SuperFlySprintSpeed = 30.0f;
    // When false, a ragdoll ends the player's fly state.
    bool KeepFlyingAfterRagdoll = true;
    // While flying the body does not fall into a ragdoll from explosions / collisions.
    bool RDExpInvulOnFly = false;
    bool RDCollInvulOnFly = false;
    // [Units: per second] turning rate of normal flight.
    float FlyRotationLerpMult = 10.0f;
    // [Units: metres] above which flight hurts, and [Units: health per second] how much.
    float MaxHigh = 100.0f;
    float OverHighDamagePerTic = 25.0f;

    // The rope.
    // The layers the rope flies to, that stop its search, and that it drags.
    Engine::LayerMask WallsLayerMask;
    Engine::LayerMask DoNotShootThroughThisLayerMask;
    Engine::LayerMask DragLayerMask;
    // [Units: metres] the rope's horizontal reach, and its longest reach along any slope.
    float maxRopeXZDistance = 100.0f;
    float maxRopeDistance = 200.0f;
    // [Units: newton seconds] take-off impulse, [Units: newtons] continuous pull of a flight.
    float ropeStartForce = 1000.0f;
    float ropeForce = 800.0f;
    // [Units: seconds] waits before the take-off and before the drag.
    float flyStartDelay = 0.4f;
    float dragDelay = 0.5f;
    Engine::Ref<RopeNamespace::Rope> rope;
    // [Units: seconds] the rope's growing and straightening.
    float ropeExpandTime = 0.2f;
    float ropeStraighteningTime = 0.2f;
    // [Units: metres per second] upward speed added to a dragged object.
    float dragVerticalSpeedComponent = 5.0f;
    // A flight aims this far below the rope's anchor.
    Engine::Vector3 targetOffset{0.0f, 1.0f, 0.0f};
    // [Units: seconds] between two shots, and the last shot.
    float cooldownTime = 1.0f;
    float cooldownStartTime = 0.0f;
    // [Units: stamina] per flight or drag.
    float StaminaCost = 0.0f;
    // [Units: seconds] a hidden rope button waits before it shows again.
    static constexpr float RopeButtonsDelay = 0.5f;

    // Set-up by the owner: components, animator, camera and layers.
    void Initialization();
    void ComponentInitialize();
    void InicializeWithoutDestroyChildAnimator() { ComponentInitialize(); }
    void SetUpAnimator();
    void SetAnimator(Engine::Animator* animator) { MainAnimator = animator; }

    // One fixed step of the body. Nothing without an animator.
    void Move(const Input& move);
    // Back to the default state, standing, with nothing left over: after death, a ragdoll and
    // ability changes.
    void Reset();

    // Root-motion speed (x) and animator playback speed (y).
    Engine::Vector2 SpeedMults() const { return {moveSpeedMultiplier, animSpeedMultiplier}; }
    void SetSpeedMults(const Engine::Vector2& v) {
        moveSpeedMultiplier = v.x;
        animSpeedMultiplier = v.y;
    }
    float AirSpeed() const { return airSpeed; }
    void SetAirSpeed(float v) { airSpeed = v; }
    AnimState CurAnimState() const { return animState; }
    bool IsAming() const { return isAiming; }
    bool IsGettingInOrOut() const { return isGetinOutState; }
    float GetForwardAmount() const { return forwardAmount; }
    float GetStrafeAmount() const { return strafeAmount; }
    bool IsGliding() const { return _gliding; }
    void SetIsGliding(bool value) { _gliding = value; }
    bool IsRopeFlying() const { return ropeIsActive; }
    RopeShootState RopeState() const { return ropeState; }
    bool FlyNearWalls() const { return flyNearWalls; }
    bool FlyCameraEnabled() const { return flyCameraEnabled; }

    // Gliding and super-flight.
    // Starts, steers (every step of a glide) or ends the glide.
    void SetGliding(bool on);
    // A clear drop of MinHeightForGlide below the body (triggers do not count), or gliding.
    bool EnoughHeightForGlide() const;
    // Follows the player's fly state: starts and stops the flight, ends a glide.
    void ManageSuperFlying();
    void StartSuperFlying();
    void StopSuperFlying();
    // Not on a wall and not on the rope.
    bool CanStartSuperFly() const;
    // The steering of a flight, after the animator's move; lookDelta is the look point in the
    // body's axes.
    void SuperFlyMovement(const Engine::Vector3& lookDelta);
    // The speeds (and the melee speed) from the player's stats.
    void UpdatePlayerStats();
    void SetCollisionInvulStatus(bool status);
    void SetExplosionInvulStatus(bool status);
    // Toggles every button when the cooldown has passed since the start time; gives the new
    // start time, or the old one when nothing changed.
    static float SwitchButtonsState(std::array<Engine::Ref<Engine::SceneObject>, 2>& buttons,
                                    float CDstartTime, float CD);
    // Shows all buttons when the first is hidden and the cooldown has passed.
    static void AutoResetButtonsState(std::array<Engine::Ref<Engine::SceneObject>, 2>& buttons,
                                      float CDstartTime, float CD);
    void SetCapsuleToVertical();
    void SetCapsuleToHorizontal();
    void ResetDrag();
    void ResetCollisionNormal() { collisionNormal = Engine::Vec3::Zero; }

    // The rope.
    void HandleRopeStage();
    void ShootRope();
    void RopeFlyCancel();
    void RopeFlyReshoot();
    void AbortRopeFly() { RopeFlyCancel(); }
    // [Units: metres per second] the drag's speed change for a target the distance away: largest
    // at 50 m, never below 0.
    static float ForceScale(float distance);
    // [Units: metres] how far a shot along the direction reaches: the horizontal reach along
    // the slope, capped at the longest reach.
    float RopeRayLength(const Engine::Vector3& direction) const;
    static bool LayerInLayerMask(int layer, const Engine::LayerMask& mask) {
        return layer >= 0 && layer < 32 && (mask.value & (1 << layer)) != 0;
    }
    const Engine::RaycastHit& RopeTarget() const { return target; }
    const Obstacle& CurrentObstacle() const { return obstacle; }

    bool CanShootInCurrentState() const;
    bool NeedSpeedCheckInCurrentState() const;
    bool NeedCollisionCheckInCurrentState() const;
    bool CanRotate() const;
    // Jump pressed on the ground in a state that may climb, with no rope out.
    bool CanClimb() const;
    // Not crouching under a ceiling lower than the body: it crouches.
    void PreventStandingInLowHeadroom();

    // The animator's parameters of this step; the last step of Move.
    void UpdateAnimator();
    // Vehicle animations: into (type) or out of (type + 100) a vehicle.
    void GetInOutVehicle(int vehicleType, bool isGettingIn, bool force, bool isLeft, bool jump,
                         bool jumpInAir);
    void StartInCar(int vehicleType, bool force, bool driverDead);
    // Straight into the seat: the get-in trigger with the vehicle's kind.
    void SetGetInTrigger(int vehicleType);
    void ExitAnimStart();
    void ExitAnimEnd();
    void ExitAnimEndDelay(float delay);
    void NotAnimatedGetInOutVehicle(bool on, Engine::SceneObject* hidedObject);
    // Clip events.
    void StartTweak() { tweakStart = true; }
    void Smash();
    // A "Player" or "Robot" within 4 m ahead.
    bool HasRobotInFront() const;

    // Obstacles and walls.
    void CheckForObstacles();
    void ClimbStart();
    void ClimbEnd();
    void WallClimbCheck();
    void CheckClimbSensors();
    void JumpOffTheWall();
    void FaceWall(const Engine::Collision& collision);
    bool IsClimbAngle(const Engine::Vector3& normal) const;
    bool hasWall() const { return _hasWall; }
    // Switches the camera between its wall-climb and default views on a change.
    void SetHasWall(bool value);
    bool IsWallClimbing() const { return animState == AnimState::WallClimb; }

    void Awake() override;
    void FixedUpdate() override;
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layerIndex) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;
    bool CallOperation(std::string_view name, const Engine::OperationArg& arg) override;

protected:
    // The hashes of the animator's parameters.
    struct Hashes {
        int Forward, Turn, Crouch, OnGround, Jump, JumpLeg, Strafe, StrafeDir, Sprint, Reset, Die,
            ClimbLow, ClimbMedium, ClimbHigh, DoMelee, Melee, MeleeWeaponType,
            MeleeWeaponAttackSpeed, RangedWeaponType, RangedWeaponShoot, RangedWeaponRecharge,
            GetInVehicle, GetOutVehicle, JumpOutVehicle, ForceGetVehicle, CharacterLeftFromVehicle,
            DeadInCar, StartInCar, VehicleType, IsMoving, NearWall, IsOnWater, ShootRopeFly,
            ShootRopeDrag, RopeFail, UseSuperheroLandings, Flying, Gliding, IsFlying,
            GroundedSpeedMultiplier;
    };

    void GenerateAnimatorHashes();
    void UpdateAnimState();
    void ConvertMoveInput();
    void TurnTowardsCameraForward();
    void ScaleCapsule();
    void ApplyExtraTurnRotation();
    void AnimOnGroundCheck();
    void SetFriction();
    bool ShouldStickToTheGround() const;
    void HandleGroundedVelocities();
    bool CanJump() const;
    void HandleAirborneVelocities();
    // The player swims this step.
    bool Swimming() const;
    // Puts the body there now, its transform and its rigid body alike.
    void PlaceBody(const Engine::Vector3& position);
    void PlaceBody(const Engine::Quaternion& rotation);
    void ObstacleMotion();
    void WallMotion();
    void BeginRopeFlyStage();
    void BeginDragStage();
    void RopeFlyStart();
    void RopeFlying();
    void RopeFlyFinish();
    void Drag();
    void Push(Engine::Rigidbody& r, float directionMultiplier, float upMultiplier,
              const Engine::Vector3& offset);
    bool RopeAnimationsFinished() const;
    void HideShowButtons();
    void ActivateObjectWithDelay(Engine::SceneObject& obj, float delay);
    void PlayRopeSound() const;
    void ChangeStamina(float amount);
    Engine::Vector3 targetDirection() const;
    float targetDistance() const;
    // The fly camera a glide or a rope flight left on goes back on the ground or on a wall.
    void SwitchFlyCameraBack();
    // The immunity holds a flight took go back.
    void ReleaseFlightHolds();
    static void SetFlyCamera(bool fastTranslation);

    float originalHeight = 0.0f;
    // Aiming with a gun (not reloading) at the last root-motion pass.
    bool isAiming = false;
    // [Units: seconds of game time] of the last step that was not on the ground.
    float lastAirTime = -1000.0f;
    Engine::Ref<Engine::CapsuleCollider> capsule;
    Input input;
    float forwardAmount = 0.0f;
    float turnAmount = 0.0f;
    int turnAnimMult = 1;
    float strafeAmount = 0.0f;
    Engine::Vector3 lookPos{0.0f};
    AnimState animState = AnimState::Move;
    Obstacle obstacle;
    Engine::Vector3 obstacleVelocity{0.0f};
    bool climbTrigger = false;
    int climbTriggerHash = 0;
    float climbVelocity = 1.0f;
    bool startClimbEvent = false;
    // Read from the rigid body at the start of Move and written back at its end.
    Engine::Vector3 velocity{0.0f};
    bool isGetinOutState = false;
    Engine::Ref<Engine::Rigidbody> rbody;
    Engine::Ref<Engine::Collider> coll;
    bool meleePerformed = false;
    bool ropeIsActive = false;
    bool isPlayer = false;
    Engine::Ref<CharacterController::Player> player;
    float meleeWeaponAttackSpeedMultipler = 1.0f;
    float defaultDrag = 1.0f;
    // The velocity in the body's axes at the last sample, handed to the landing.
    Engine::Vector3 prevFallVelocity{0.0f};
    float FUCounts = 0.0f;
    bool previousIsAnimOnGround = true;
    int SimpleObjectsLH = -1;
    int ComplexObjectsLH = -1;
    int SmallDynamicLH = -1;
    Hashes hashes{};
    AnimState defAnimState = AnimState::Move;
    bool _hasWall = false;
    Engine::Ref<ClimbingSensors> climbingSensors;
    // Summed normal of the wall contacts.
    Engine::Vector3 WallNormal{0.0f};
    // A move over the top of a wall is running.
    bool tweening = false;
    // The contacts disagree, as at an inside corner.
    bool reverseTurn = false;
    bool shouldClimbToTop = false;
    RopeShootState ropeState = RopeShootState::Default;
    bool _gliding = false;
    bool flyCameraEnabled = false;
    // Direction of the last impulse from a static object while flying.
    Engine::Vector3 collisionNormal{0.0f};
    bool resetNearWalls = false;
    bool flyNearWalls = false;
    // The immunity holds the running flight took, given back when it ends.
    bool collHoldTaken = false;
    bool expHoldTaken = false;
    // Rope stage.
    float startTime = 0.0f;
    Engine::RaycastHit target;
    // The target's collider, which may go before the drag pulls it.
    Engine::Ref<Engine::Collider> targetCollider;
    // Scratch list of the shot's ray, kept so that the steps allocate nothing.
    std::vector<Engine::RaycastHit> ropeHits;
    Engine::Vector3 movingTargetOffset{0.0f};
    float activateTimer = 0.0f;
    Engine::Ref<Engine::Transform> cameraTransform;
    int groundedStateHash = 0;
    bool lookAtOff = false;
    bool initialized = false;
};

}  // namespace Game::Character::CharacterController
