// Set-up, the step pipeline, the ground, jumps and falls, and root motion.
//
// Move, in order: state choice, obstacle check, the input in the body's axes, turning towards
// the look, capsule height, extra turning, ground check, friction, grounded or airborne
// velocity, walls, the animator's parameters, and the working velocity back on the rigid body.
// After the animator has stepped, OnAnimatorMove turns its root motion into velocity.
#include "game/character/movement/AnimationController.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/movement/ClimbingSensors.h"
#include "game/character/player/Player.h"
#include "game/character/sensors/SurfaceSensor.h"
#include "game/combat/WeaponController.h"

namespace Game::Character::CharacterController {

namespace {
using Engine::Quaternion;
using Engine::Vector3;
namespace Vec3 = Engine::Vec3;
namespace Quat = Engine::Quat;
namespace Mathf = Engine::Mathf;

// An exact test: the slightest input counts as movement. Scaling in ConvertMoveInput keeps a zero
// vector exactly zero, so it still holds afterwards.
bool IsZero(const Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// The heading of a rotation, with no pitch or roll.
Quaternion Levelled(const Quaternion& q) {
    // The forward axis is flattened and looked along again, so a body pitched 30 degrees while
    // heading east comes out level and still heading east. One facing straight up or down has no
    // heading to keep and is returned unchanged.
    Vector3 f = q * Vec3::Forward;
    f.y = 0.0f;
    return Vec3::SqrMagnitude(f) > 1e-8f ? Quat::LookRotation(Vec3::Normalize(f)) : q;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void AnimationController::Awake() {
    // Fills empty references and leaves assigned ones as they are. ComponentInitialize tries again
    // for those still empty, with inactive children included.
    if (!SurfaceSensor) SurfaceSensor = GetComponentInChildren<Game::Character::SurfaceSensor>();
    if (!MainAnimator) MainAnimator = GetComponentInChildren<Engine::Animator>();
}

// The order matters: ComponentInitialize may take an animator from a child, and SetUpAnimator then
// prefers one on this object. Without a camera manager or a camera, cameraTransform is left as it
// was.
void AnimationController::Initialization() {
    ComponentInitialize();
    SetUpAnimator();
    if (CameraManager* rig = CameraManager::Instance())
        if (Engine::Camera* camera = rig->ViewCamera.Get())
            cameraTransform = &camera->GetTransform();
    SimpleObjectsLH = Engine::LayerMask::NameToLayer("SimpleStaticObject");
    ComplexObjectsLH = Engine::LayerMask::NameToLayer("ComplexStaticObject");
    SmallDynamicLH = Engine::LayerMask::NameToLayer("SmallDynamic");
}

// Must run while the capsule has its full height. That height is stored as originalHeight, which
// ScaleCapsule and PreventStandingInLowHeadroom measure from, so a run in mid-crouch would take
// the lowered height for the standing one.
void AnimationController::ComponentInitialize() {
    rbody = GetComponent<Engine::Rigidbody>();
    if (Engine::Rigidbody* body = rbody.Get()) defaultDrag = body->Drag();
    coll = GetComponent<Engine::Collider>();
    weaponController = GetComponent<Game::Weapons::WeaponController>();
    player = GetComponentInParent<Player>();
    // Having a Player among the parents is what makes this the player's body; the flight, wall,
    // rope and glide steps depend on this flag.
    isPlayer = player.Get() != nullptr;
    // A scene being built is not active yet: its inactive parts count.
    if (!SurfaceSensor)
        SurfaceSensor = GetComponentInChildren<Game::Character::SurfaceSensor>(true);
    if (!MainAnimator) MainAnimator = GetComponentInChildren<Engine::Animator>(true);
    capsule = dynamic_cast<Engine::CapsuleCollider*>(coll.Get());
    if (Engine::CapsuleCollider* c = capsule.Get()) {
        originalHeight = c->Height();
        // A centre at half the height puts the bottom of the capsule at the object's origin.
        // ScaleCapsule keeps to the same rule.
        c->SetCenter(Vec3::Up * (originalHeight * half));
    } else {
        // Set-up goes on without a capsule: the methods that need one check for null and return.
        Engine::Debug::LogError(Name() + " collider cannot be cast to CapsuleCollider");
    }
    GenerateAnimatorHashes();
    climbingSensors = GetComponentInChildren<ClimbingSensors>(true);
    initialized = true;
}

void AnimationController::SetUpAnimator() {
    if (Engine::Animator* own = GetComponent<Engine::Animator>()) MainAnimator = own;
    Engine::Animator* main = MainAnimator.Get();
    if (!main) return;
    // A model that came with an animator of its own hands its skeleton over and goes.
    for (Engine::Animator* other : GetComponentsInChildren<Engine::Animator>(true)) {
        // Skips the main animator itself and those with no avatar to give. The loop ends at the
        // first match, so one avatar is taken and one animator destroyed.
        if (other == main || !other->GetAvatar()) continue;
        main->SetAvatar(other->GetAvatar());
        Engine::Destroy(other);
        break;
    }
    UpdatePlayerStats();
}

// ---------------------------------------------------------------------------------------------
// The step

void AnimationController::Move(const Input& move) {
    Engine::Rigidbody* body = rbody.Get();
    // Without an animator or a body the step is dropped whole, and the stored input stays that of
    // the last full step.
    if (!MainAnimator || !body) return;
    // A copy, because ConvertMoveInput scales the movement in place and the later steps read the
    // scaled values.
    input = move;
    if (isPlayer) ManageSuperFlying();
    UpdateAnimState();
    if (!IsSuperFlying) CheckForObstacles();
    lookPos = input.lookPos;
    // The steps below work on this copy, and it is written back at the end. A body velocity set
    // directly in between would be overwritten there.
    velocity = body->Velocity();
    ConvertMoveInput();
    TurnTowardsCameraForward();
    ScaleCapsule();
    ApplyExtraTurnRotation();
    AnimOnGroundCheck();
    SetFriction();
    // A flying player skips both the grounded and the airborne handling, so neither gravity nor
    // air control acts on the flight from here.
    const bool flyingPlayer = isPlayer && IsSuperFlying;
    if (AnimOnGround || Swimming()) {
        if (ShouldStickToTheGround() && !flyingPlayer) HandleGroundedVelocities();
    } else if (!flyingPlayer) {
        HandleAirborneVelocities();
    }
    if (isPlayer && EnableClimbWalls && !IsSuperFlying) WallClimbCheck();
    // Sprinting in plain flight leaves out the rope stage, even with the rope in use.
    const bool flySprint = animState == AnimState::Fly && input.sprint;
    if (isPlayer && (useRope || (IsSuperFlying && UseRopeWhileFlying)) && !flySprint)
        HandleRopeStage();
    UpdateAnimator();
    body->SetVelocity(velocity);
}

void AnimationController::Reset() {
    // A climb cut short (a knock-down while pulling up) would leave the capsule off and the body
    // without gravity; it ends here as its clip would have ended it.
    if (startClimbEvent) ClimbEnd();
    if (input.AttackState) input.AttackState->Aim = false;
    // Cleared in the stored input because the Move at the end runs on it; a jump or crouch left
    // set would act again at once.
    input.crouch = input.die = input.jump = input.shootRope = false;
    AnimOnGround = true;
    // After a flight this may still be Fly. IsSuperFlying is cleared below, so UpdateAnimState,
    // called from Move, works out Move as the default and goes from Fly to that.
    animState = defAnimState;
    SetHasWall(false);
    forwardAmount = turnAmount = strafeAmount = 0.0f;
    velocity = prevFallVelocity = Vec3::Zero;
    isAiming = false;
    if (Game::Character::SurfaceSensor* sensor = SurfaceSensor.Get()) sensor->SetAboveGround(true);
    if (IsSuperFlying) {
        // The flight ends without its buttons' toggle, but what it took goes back: left held,
        // the immunity would pile up with every reset until the hero could not fall at all.
        ReleaseFlightHolds();
        ResetDrag();
        IsSuperFlying = false;
        StopSuperFlyEvent.Invoke();
    }
    // One full step with the cleared values brings the capsule, the ground check and the animator
    // into line with the reset state.
    Move(input);
}

// Counts physics steps for the fall speed kept in AnimOnGroundCheck and acts on the step where the
// body goes from air to ground. Storing previousIsAnimOnGround last is what limits the rotation
// reset to that one step.
void AnimationController::FixedUpdate() {
    FUCounts += 1.0f;
    if (UseSuperFly) AutoResetButtonsState(FlyInputs, FlyInputsCDstart, FlyInputsCD);
    if (AnimOnGround && !previousIsAnimOnGround)
        if (Player* p = player.Get()) p->ResetRotation();
    previousIsAnimOnGround = AnimOnGround;
}

// In the free states the order of the tests is the priority: death, then crouching, then aiming,
// then the default. Crouch input is ignored in flight, and aiming there gives FlyAim instead of
// MoveAim.
void AnimationController::UpdateAnimState() {
    defAnimState = IsSuperFlying ? AnimState::Fly : AnimState::Move;
    const bool flying = animState == AnimState::Fly || animState == AnimState::FlyAim;
    switch (animState) {
        case AnimState::Move:
        case AnimState::MoveAim:
        case AnimState::Crouch:
        case AnimState::Fly:
        case AnimState::FlyAim:
            if (input.die)
                animState = AnimState::Death;
            else if (input.crouch && !flying)
                animState = AnimState::Crouch;
            else if (input.AttackState && input.AttackState->Aim)
                animState = flying ? AnimState::FlyAim : AnimState::MoveAim;
            else
                animState = defAnimState;
            break;
        // Crouch, aim and die are not looked at here; they take effect once AnimOnGroundCheck or
        // HandleAirborneVelocities has ended the jump.
        case AnimState::Jump:
            // A jump ends by falling or landing.
            if (IsSuperFlying) animState = AnimState::Fly;
            break;
        case AnimState::Death:
            // Death is held until the input asks for a reset. The method Reset also leaves it, by
            // setting the state directly.
            if (input.reset) animState = defAnimState;
            break;
        default:
            // Left by their own moves.
            break;
    }
}

void AnimationController::ConvertMoveInput() {
    // Movement input arrives at sprint strength and is scaled when not sprinting. The jump and air
    // velocities later in the step use the scaled value too.
    if (!input.sprint) {
        input.camMove *= moveToSprintMultiplier;
        input.inputMove *= moveToSprintMultiplier;
    }
    // While aiming or flying without sprint, the input goes straight to strafe and forward, and
    // the body is not turned by it.
    if (isAiming || (IsSuperFlying && !input.sprint)) {
        turnAmount = 0.0f;
        strafeAmount = input.inputMove.x;
        forwardAmount = input.inputMove.y;
        return;
    }
    const Vector3 local = GetTransform().InverseTransformDirection(input.camMove);
    forwardAmount = local.z;
    strafeAmount = local.x;
    // The angle in radians from the body's forward axis to the wanted direction: input equally
    // right and ahead gives about 0.785, straight behind gives about 3.14, and no input gives 0.
    turnAmount = std::atan2(local.x, local.z);
}

void AnimationController::TurnTowardsCameraForward() {
    // A body already moving forward or back turns by its input alone. Standing still, it turns
    // towards lookPos once that is further aside than the threshold: at 90 degrees with an
    // autoTurnSpeed of 2, turnAmount grows by 90 * 2 * 0.001 = 0.18.
    if (std::fabs(forwardAmount) >= 0.01f) return;
    const Vector3 local = GetTransform().InverseTransformPoint(lookPos);
    const float angle = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    if (std::fabs(angle) > advancedSettings.autoTurnThresholdAngle)
        turnAmount += angle * advancedSettings.autoTurnSpeed * 0.001f;
}

void AnimationController::ScaleCapsule() {
    Engine::CapsuleCollider* c = capsule.Get();
    if (!c) return;
    float factor = 1.0f;
    if (animState == AnimState::Crouch && AnimOnGround)
        factor = advancedSettings.crouchHeightFactor;
    else if (animState == AnimState::Fly || animState == AnimState::FlyAim)
        factor = advancedSettings.FlyHeightFactor;
    const float height = factor * originalHeight;
    // Within a centimetre of the wanted height nothing is written, which spares the collider
    // needless changes.
    if (std::fabs(c->Height() - height) <= 0.01f) return;
    const float dt = Engine::Time::DeltaTime();
    // Height changes at 4 m/s and the centre at 2 m/s. As the centre sits at half the height, this
    // keeps the feet in place: a height going from 1.8 to 1.7 takes the centre from 0.9 to 0.85,
    // and the bottom stays at 0.
    c->SetHeight(Mathf::MoveTowards(c->Height(), height, 4.0f * dt));
    c->SetCenter(Vec3::MoveTowards(c->Center(), Vec3::Up * (height * half), 2.0f * dt));
}

void AnimationController::ApplyExtraTurnRotation() {
    if (animState != AnimState::Move && animState != AnimState::Crouch &&
        animState != AnimState::Fly)
        return;
    const float turnSpeed = Mathf::Lerp(advancedSettings.stationaryTurnSpeed,
                                        advancedSettings.movingTurnSpeed, forwardAmount);
    // The turn for this step: a turnAmount of 0.5 at a turnSpeed of 180 over 0.02 s gives 1.8
    // degrees.
    const float degrees = turnAmount * turnSpeed * Engine::Time::DeltaTime();
    // An untouched transform spares the physics a resync before every later query of the step.
    if (degrees != 0.0f) GetTransform().Rotate({0.0f, degrees, 0.0f});
}

void AnimationController::AnimOnGroundCheck() {
    if (animState == AnimState::Obstacle) return;
    Engine::Rigidbody& body = *rbody.Get();
    const bool swims = Swimming();
    // Swimming without a rope takes gravity off and sets the Move state, whatever the state was
    // before, apart from Obstacle, which has already returned.
    if (swims && !ropeIsActive) {
        body.SetUseGravity(false);
        animState = AnimState::Move;
        SetGliding(false);
    }
    // Kept before AnimOnGround is cleared below; without it, standing on the ground would look
    // like a fresh landing on each step and call the impact callback again.
    const bool wasOnGround = AnimOnGround;
    bool readSensor = true;
    // A take-off sets the upward speed to jumpPower, so for the first steps of a jump this is
    // false and the sensor, still close to the ground, cannot end the jump at once.
    if (velocity.y < jumpPower * half) {
        AnimOnGround = false;
        if (!IsSuperFlying && !swims) {
            // A body that will stand on the ground below has its gravity off again there:
            // already off, it is only woken, where switching it on and off would work all its
            // settings out twice for the same.
            const Game::Character::SurfaceSensor* sensor = SurfaceSensor.Get();
            const bool sticks = sensor && sensor->AboveGround() && ShouldStickToTheGround();
            if (sticks && !body.UseGravity()) {
                body.WakeUp();
            } else {
                body.SetUseGravity(true);
            }
        }
    } else if (IsSuperFlying) {
        AnimOnGround = false;
    } else {
        // Rising fast, as just after a take-off: the ground is not looked for yet.
        readSensor = false;
    }
    if (readSensor) {
        const Game::Character::SurfaceSensor* sensor = SurfaceSensor.Get();
        // A missing sensor counts as being in the air.
        AnimOnGround = sensor && sensor->AboveGround();
        if (AnimOnGround && ShouldStickToTheGround() && !IsSuperFlying) {
            Engine::Transform& t = GetTransform();
            const Vector3 at = t.Position();
            // Only the height differs from the current position, so sticking to the ground never
            // moves the body sideways.
            const Vector3 target{at.x, sensor->CurrGroundSurfaceHeight(), at.z};
            // Not pulled down while rising, nor with something within 0.7 m ahead.
            if (velocity.y <= 0.0f && !Engine::Physics::Raycast(at, t.Forward(), 0.7f,
                                                                advancedSettings.GroundLayerMask)) {
                // Fast movement follows the ground faster, and a gap over 0.2 m raises the pace
                // further. With a groundStickyEffect of 5, a forward speed of 1, a gap of 0.3 m
                // and a step of 0.02 s, the reach is 5 * 0.02 * 5 = 0.5 m, so the body arrives in
                // one step, as MoveTowards stops at the target.
                float speed = std::max(Vec3::Dot(velocity, t.Forward()), 0.1f);
                if (std::fabs(target.y - at.y) > 0.2f)
                    speed = std::max(speed, advancedSettings.groundStickyEffect);
                const Vector3 to = Vec3::MoveTowards(
                    at, target,
                    speed * Engine::Time::DeltaTime() * advancedSettings.groundStickyEffect);
                if (Vec3::SqrMagnitude(to - at) > 1e-10f) PlaceBody(to);
                const Quaternion level = Levelled(body.Rotation());
                if (Quat::Angle(level, body.Rotation()) > 0.01f) {
                    body.SetRotation(level);
                    // The hero's own transform is levelled at once, not after the step.
                    if (isPlayer) t.SetRotation(Levelled(t.Rotation()));
                }
            }
            SetGliding(false);
            // On the ground the body is held by its placing and not by gravity. It comes back on
            // in the air, here or in HandleAirborneVelocities.
            body.SetUseGravity(false);
        }
        if (AnimOnGround && animState == AnimState::Jump) animState = defAnimState;
    }
    // Renewed on each airborne step, so after a landing it holds the last moment in the air;
    // CanJump counts its delay from there.
    if (!AnimOnGround) lastAirTime = Engine::Time::GetTime();
    if (!wasOnGround && AnimOnGround && !IsSuperFlying && OnFallImpactCallback) {
        // Called before the stored velocity is renewed below, so the callback hears the speed from
        // the fall and not the one after contact. Sideways movement is then stopped, if a callback
        // is set.
        OnFallImpactCallback(prevFallVelocity);
        velocity.x = velocity.z = 0.0f;
    }
    // The fall speed a landing hears of is at most five steps old.
    if (FUCounts >= 5.0f) {
        prevFallVelocity = GetTransform().InverseTransformDirection(velocity);
        FUCounts = 0.0f;
    }
}

void AnimationController::SetFriction() {
    Engine::Collider* c = coll.Get();
    Engine::Rigidbody& body = *rbody.Get();
    // High friction holds a standing body in place, on a slope for instance. Moving, airborne or
    // flying bodies get zero friction, so they neither drag on the ground nor hang on walls.
    if (AnimOnGround && !IsSuperFlying && IsZero(input.camMove)) {
        if (c && c->SharedMaterial() != advancedSettings.highFrictionMaterial)
            c->SetSharedMaterial(advancedSettings.highFrictionMaterial);
        return;
    }
    if (c && c->SharedMaterial() != advancedSettings.zeroFrictionMaterial)
        c->SetSharedMaterial(advancedSettings.zeroFrictionMaterial);
    // Pitch and roll are frozen and yaw stays free for turning.
    constexpr int upright = Engine::FreezeRotationX | Engine::FreezeRotationZ;
    if (body.Constraints() != upright) body.SetConstraints(upright);
}

bool AnimationController::ShouldStickToTheGround() const {
    switch (animState) {
        case AnimState::Jump:
        case AnimState::WallClimb:
        case AnimState::Fly:
        case AnimState::FlyAim:
            return false;
        // States not listed stick to the ground, Obstacle and Death among them, unless a rope or
        // water holds the body.
        default:
            return !ropeIsActive && !Swimming();
    }
}

void AnimationController::HandleGroundedVelocities() {
    // Cleared before the jump test, so a take-off starts at exactly jumpPower whatever the
    // vertical speed was.
    velocity.y = 0.0f;
    if (IsZero(input.camMove)) velocity.x = velocity.z = 0.0f;
    if (input.jump && CanJump()) {
        JumpEvent.Invoke();
        // With this cleared and the Jump state set, the later OnAnimatorMove does not replace the
        // jump velocity with root motion, and the next ground check does not pull the body back
        // down.
        AnimOnGround = false;
        animState = AnimState::Jump;
        velocity = input.camMove * airSpeed;
        velocity.y = jumpPower;
    }
    if (Engine::SceneObject* model = CharacterModel.Get())
        model->GetTransform().SetLocalRotation(Quat::Identity);
}

bool AnimationController::CanJump() const {
    const Engine::Animator* animator = MainAnimator.Get();
    if (!animator) return false;
    const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(BaseLayer);
    // The hash is compared with both the short name and the full path, so either form of the
    // stored hash matches. Until the animator's base layer is in that state, no jump is accepted.
    if (state.shortNameHash != groundedStateHash && state.fullPathHash != groundedStateHash)
        return false;
    // With a delay of 0.2 s, a body last in the air at 10.0 s can jump again after 10.2 s.
    if (Engine::Time::GetTime() <= lastAirTime + advancedSettings.jumpRepeatDelayTime) return false;
    if (const Engine::Collider* c = coll.Get()) {
        // 0.7 m of room above the top of the capsule.
        const Vector3 from = c->GetBounds().Max() - Vec3::Up * 0.2f;
        if (DebugLog)
            Engine::Debug::Log("Jump ceiling ray from (" + std::to_string(from.x) + ", " +
                               std::to_string(from.y) + ", " + std::to_string(from.z) + ")");
        if (Engine::Physics::Raycast(from, Vec3::Up, 0.9f, advancedSettings.GroundLayerMask))
            return false;
    }
    switch (animState) {
        case AnimState::Move:
        case AnimState::Jump:
        case AnimState::WallClimb:
        case AnimState::GetInOutVehicle:
            return true;
        // Aiming, crouching and death are among the states that refuse a jump.
        default:
            return false;
    }
}

void AnimationController::HandleAirborneVelocities() {
    Engine::Rigidbody& body = *rbody.Get();
    if (!ropeIsActive && animState != AnimState::WallClimb) body.SetUseGravity(true);
    // With the multipliers on, input does not steer the body in the air here; with them off, it is
    // eased towards the input speed and its vertical speed is kept.
    if (useGravityMults) {
        gravityMultiplier =
            animState == AnimState::Move ? fallGravityMultiplier : jumpGravityMultiplier;
    } else {
        const Vector3 target{input.camMove.x * airSpeed, velocity.y, input.camMove.z * airSpeed};
        velocity = Vec3::Lerp(velocity, target, Engine::Time::DeltaTime() * airControl);
    }
    if (body.UseGravity()) {
        const Vector3 g = Engine::Physics::Gravity();
        // The physics already applies g once, so only the difference is added. At g = -9.81, a
        // multiplier of 2 and a mass of 80, the extra force is -784.8 N, making 2 g in all; a
        // multiplier of 1 adds nothing.
        body.AddForce((g * gravityMultiplier - g) * body.Mass());
    }
    if (!isPlayer) return;
    velocity += GetTransform().Forward() * 0.1f;
    // A jump that falls fast enough becomes Move, which from the next step selects the fall
    // multiplier instead of the jump one.
    if (body.Velocity().y < -jumpToFallSpeed && animState == AnimState::Jump)
        animState = AnimState::Move;
    // Tested on each airborne step, so the glide also ends here, when the fall slows or the ground
    // comes near.
    SetGliding(body.Velocity().y < -fallToGlideSpeed && EnoughHeightForGlide());
    // Falling speed is negative, so max is the cap: with a MaxFallSpeed of 50, -70 becomes -50.
    // Other characters have returned above and are not capped here.
    velocity.y = std::max(velocity.y, -MaxFallSpeed);
}

bool AnimationController::Swimming() const {
    const Player* p = player.Get();
    return p && p->IsSwiming;
}

// Sets both the transform and the rigid body, so code reading either one within the same step
// finds the same position. The overload below does this for rotation.
void AnimationController::PlaceBody(const Vector3& position) {
    GetTransform().SetPosition(position);
    if (Engine::Rigidbody* body = rbody.Get()) body->SetPosition(position);
}

void AnimationController::PlaceBody(const Quaternion& rotation) {
    GetTransform().SetRotation(rotation);
    if (Engine::Rigidbody* body = rbody.Get()) body->SetRotation(rotation);
}

// ---------------------------------------------------------------------------------------------
// Root motion

void AnimationController::OnAnimatorMove() {
    Engine::Rigidbody* body = rbody.Get();
    Engine::Animator* animator = MainAnimator.Get();
    // While getting in or out of a vehicle nothing is driven from here, and isAiming keeps its
    // last value.
    if (!body || !animator || isGetinOutState) return;
    Engine::Transform& t = GetTransform();
    const float dt = Engine::Time::DeltaTime();
    if (animState == AnimState::MoveAim) {
        const Vector3 d = t.InverseTransformPoint(lookPos);
        float angle = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
        // Smoothed, the body covers part of the remaining angle each time: at 0.02 s a 30 degree
        // error turns it by 6 degrees. Otherwise it faces lookPos at once.
        if (input.smoothAimRotation) angle *= 10.0f * dt;
        if (angle != 0.0f) PlaceBody(t.Rotation() * Quat::AngleAxis(angle, Vec3::Up));
    } else if (animState == AnimState::Obstacle) {
        ObstacleMotion();
    } else if (animState == AnimState::WallClimb) {
        WallMotion();
    } else if (IsSuperFlying) {
        SuperFlyMovement(t.InverseTransformPoint(lookPos));
    } else {
        const Quaternion root = animator->RootRotation();
        if (root != body->Rotation()) body->SetRotation(root);
        // In the air the velocity from Move stands. A zero time step is left out because the
        // distance is divided by it below.
        if ((AnimOnGround || Swimming()) && dt > 0.0f) {
            // Distance over time: 0.03 m in 0.02 s at a multiplier of 1 is 1.5 m/s. This replaces
            // the velocity Move gave the body, so on the ground the animation sets the pace.
            Vector3 v = animator->DeltaPosition() * moveSpeedMultiplier / dt;
            v.y = 0.0f;
            body->SetVelocity(v);
        }
    }
    const bool recharging =
        input.AttackState &&
        input.AttackState->RangedAttackState == CharacterController::RangedAttackState::Recharge;
    // Reloading suspends aiming though the state stays the same, so ConvertMoveInput goes back to
    // turning the body by its input outside plain flight.
    isAiming = (animState == AnimState::MoveAim || animState == AnimState::FlyAim) && !recharging;
}

// ---------------------------------------------------------------------------------------------
// Queries

bool AnimationController::CanShootInCurrentState() const {
    // Tested first, so a rope or a wall climb rules out shooting even for a body that is flying or
    // on the ground.
    if (ropeIsActive || animState == AnimState::WallClimb) return false;
    return IsSuperFlying || Swimming() || AnimOnGround;
}

bool AnimationController::NeedSpeedCheckInCurrentState() const {
    return !IsSuperFlying && !useSuperheroLandings && !useRope && AnimOnGround && isGetinOutState;
}

bool AnimationController::NeedCollisionCheckInCurrentState() const {
    return !ropeIsActive && !_gliding && !(IsSuperFlying && RDCollInvulOnFly);
}

// The same three states in which ApplyExtraTurnRotation turns the body.
bool AnimationController::CanRotate() const {
    return animState == AnimState::Move || animState == AnimState::Crouch ||
           animState == AnimState::Fly;
}

void AnimationController::PreventStandingInLowHeadroom() {
    const Engine::CapsuleCollider* c = capsule.Get();
    const Engine::Rigidbody* body = rbody.Get();
    if (input.crouch || !c || !body) return;
    // A sphere of half the capsule's radius is cast from just above the feet until its centre
    // reaches the standing height: with a radius of 0.3 and a height of 1.8 it starts at 0.15 and
    // travels 1.65. Being narrower than the capsule, it passes walls that merely touch the side.
    const float r = c->Radius() * half;
    Engine::RaycastHit hit;
    if (Engine::Physics::SphereCast(body->Position() + Vec3::Up * r, r, Vec3::Up, hit,
                                    originalHeight - r, Engine::Physics::AllLayers,
                                    Engine::QueryTriggerInteraction::Ignore))
        animState = AnimState::Crouch;
}

// Maps operation names to methods and ignores the argument. The strings are what callers depend
// on, so they must stay the same even if a method is renamed; an unknown name returns false and
// changes nothing.
bool AnimationController::CallOperation(std::string_view name, const Engine::OperationArg&) {
    if (name == "ClimbStart")
        ClimbStart();
    else if (name == "ClimbEnd")
        ClimbEnd();
    else if (name == "Smash")
        Smash();
    else if (name == "StartTweak")
        StartTweak();
    else if (name == "ExitAnimEnd")
        ExitAnimEnd();
    else
        return false;
    return true;
}

}  // namespace Game::Character::CharacterController
