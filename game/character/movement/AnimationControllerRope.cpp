// The rope power: a shot at the point under the rope's crosshair becomes a flight to a climbable
// wall, ending on it, or a drag that yanks a prop, a person or a loose body towards the hero;
// missing both, the rope flies out and falls back. Its buttons show while there is stamina.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/human/Human.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/rope/Rope.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/WeaponController.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/core/stash/PseudoDynamicObject.h"
#include "game/core/util/GameException.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"

namespace Game::Character::CharacterController {

namespace {
using Engine::Vector3;
namespace Vec3 = Engine::Vec3;
namespace Quat = Engine::Quat;

// [Units: metres] hits this near are the hero's own surroundings.
constexpr float MinRopeHitDistance = 1.0f;
// How far up a loose body part looks for its hips.
constexpr int HipsSearchDepth = 20;
// Push factors: along the pull and upwards, for people and for what has wheels.
constexpr float BodyPull = 6.0f, BodyLift = 6.0f;
// Both are far below the factors for people: at the same distance a vehicle gets a quarter of the
// pull, 1.5 against 6.
constexpr float VehiclePull = 1.5f, VehicleLift = 1.0f;
}  // namespace

// At 10 m this gives 10 - 1 - 1 = 8 and at 50 m 50 - 25 - 1 = 24. Closer than about 1 m the result
// would be negative as well, and the floor of 0 catches that too.
float AnimationController::ForceScale(float distance) {
    // The pull is strongest at 50 m; beyond about 99 m the parabola would push away.
    return std::max(distance - 0.01f * distance * distance - 1.0f, 0.0f);
}

// Limits the shot by horizontal reach as well as by length. With a reach of 30 and a length of 60,
// a ray 45 degrees up gets 30 / 0.707, about 42, and one at 60 degrees or steeper gets the full
// 60.
float AnimationController::RopeRayLength(const Vector3& direction) const {
    // Rounding can carry the dot product slightly past 1, where asin gives no number, hence the
    // clamp.
    const float up = std::clamp(Vec3::Dot(Vec3::Normalize(direction), Vec3::Up), -1.0f, 1.0f);
    const float slope = std::cos(std::asin(up));
    // Straight up (or down) the horizontal reach is no limit at all.
    if (slope <= maxRopeXZDistance / maxRopeDistance) return maxRopeDistance;
    return std::min(maxRopeXZDistance / slope, maxRopeDistance);
}

// Gives zero when the body is at the target, so callers that multiply by it add no force, and
// RopeFlying tests for it before turning the body.
Vector3 AnimationController::targetDirection() const {
    const Engine::Rigidbody* body = rbody.Get();
    const Vector3 to = target.point - (body ? body->Position() : GetTransform().Position());
    return Vec3::SqrMagnitude(to) > 1e-10f ? Vec3::Normalize(to) : Vec3::Zero;
}

float AnimationController::targetDistance() const {
    const Engine::Rigidbody* body = rbody.Get();
    return Vec3::Distance(target.point, body ? body->Position() : GetTransform().Position());
}

// ---------------------------------------------------------------------------------------------
// The stage

void AnimationController::HandleRopeStage() {
    if (!_gliding)
        if (Engine::SceneObject* model = CharacterModel.Get())
            model->GetTransform().SetLocalRotation(Quat::Identity);
    // An inactive rope can't keep an old stage, so whatever cleared ropeIsActive has also ended
    // the stage by the next step.
    if (!ropeIsActive) ropeState = RopeShootState::Default;
    SwitchFlyCameraBack();
    HideShowButtons();
    const float now = Engine::Time::GetTime();
    // The request decides only whether a new use may begin. Once ropeIsActive is set, the stage
    // runs on in later steps without the button.
    const bool request = input.shootRope && now - cooldownStartTime > cooldownTime;
    if (request) {
        if (!ropeIsActive) {
            // He leaves the wall before the shot, because ShootRope doesn't drag from the
            // WallClimb state and the Default stage below cancels in it.
            if (animState == AnimState::WallClimb) JumpOffTheWall();
            ropeIsActive = true;
        }
    } else if (!ropeIsActive) {
        return;
    }
    // One stage is handled per call. A shot that sets FlyStarting or DragStarting here is taken up
    // in the next step, where the delays counted from startTime apply.
    switch (ropeState) {
        case RopeShootState::FlyStarting:
            RopeFlyStart();
            break;
        case RopeShootState::DragStarting:
            Drag();
            break;
        case RopeShootState::Flying:
            RopeFlying();
            break;
        case RopeShootState::Default:
            if (animState == AnimState::WallClimb) RopeFlyCancel();
            if (input.shootRope) ShootRope();
            break;
    }
}

// The sprint button gives way while the rope is active or he is on a wall. The rope buttons need a
// player with at least StaminaCost, and aiming hides them.
void AnimationController::HideShowButtons() {
    const bool sprintShows = !ropeIsActive && animState != AnimState::WallClimb;
    if (Engine::SceneObject* sprint = SprintButton.Get();
        sprint && sprint->ActiveSelf() != sprintShows)
        sprint->SetActive(sprintShows);
    const Player* p = player.Get();
    const bool enough = p && p->stats.stamina.Current >= StaminaCost;
    if (enough && animState != AnimState::MoveAim) {
        for (Engine::Ref<Engine::SceneObject>& button : ShootRopeButtons)
            if (Engine::SceneObject* b = button.Get(); b && !b->ActiveSelf())
                ActivateObjectWithDelay(*b, RopeButtonsDelay);
        return;
    }
    for (Engine::Ref<Engine::SceneObject>& button : ShootRopeButtons)
        if (Engine::SceneObject* b = button.Get(); b && b->ActiveSelf()) b->SetActive(false);
    // A hidden button starts its wait from zero, so stamina hovering around the cost doesn't bring
    // it back early.
    activateTimer = 0.0f;
}

void AnimationController::ActivateObjectWithDelay(Engine::SceneObject& obj, float delay) {
    // The timer is shared by the buttons: the one that passes the delay resets it, and another
    // that is still hidden then waits again. It counts fixed steps, so this has to run once per
    // physics step to keep time.
    activateTimer += Engine::Time::FixedDeltaTime();
    if (activateTimer <= delay) return;
    obj.SetActive(true);
    activateTimer = 0.0f;
}

// Keeps a new shot from starting while the drag or the miss is still playing. Without an animator
// nothing could ever finish, so that counts as done.
bool AnimationController::RopeAnimationsFinished() const {
    const Engine::Animator* animator = MainAnimator.Get();
    if (!animator) return true;
    const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(BaseLayer);
    return !state.IsName("RopeDrag") && !state.IsName("Fail");
}

void AnimationController::PlayRopeSound() const {
    if (Game::GlobalComponent::PointSoundManager* sounds =
            Game::GlobalComponent::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(GetTransform().Position(),
                                 Game::GlobalComponent::TypeOfSound::RopeShoot);
}

// The amount is signed: the rope stages pass the cost as a negative value.
void AnimationController::ChangeStamina(float amount) {
    if (Player* p = player.Get()) p->stats.stamina.SetAmount(amount);
}

// ---------------------------------------------------------------------------------------------
// The shot

void AnimationController::ShootRope() {
    // A request made while an earlier rope clip still plays is dropped: the rope is switched off
    // at the end, but no cooldown is started.
    if (RopeAnimationsFinished()) {
        const float now = Engine::Time::GetTime();
        if (now - cooldownStartTime <= cooldownTime) return;
        // The cooldown begins with the shot and not with a hit, so a miss costs the same wait.
        // Stamina is taken only when a flight or a drag begins.
        cooldownStartTime = now;

        // Without a camera the shot goes from the chest towards the look point.
        const Vector3 chest = GetTransform().Position() + Vec3::Up;
        const Vector3 look = lookPos - chest;
        Engine::Ray ray(chest, Vec3::SqrMagnitude(look) > 1e-6f ? look : GetTransform().Forward());
        if (CameraManager* rig = CameraManager::Instance())
            if (const Engine::Camera* camera = rig->ViewCamera.Get()) {
                const TargetManager* aim = TargetManager::Instance();
                ray = aim ? camera->ScreenPointToRay(aim->RopeAimPosition())
                          : Engine::Ray(camera->GetTransform().Position(),
                                        camera->GetTransform().Forward());
            }
        const float length = RopeRayLength(ray.direction);
        // Blocking layers are part of the ray too. If they were left out, the loop would never see
        // the obstacle that has to stop the shot.
        const int32_t layers =
            WallsLayerMask.value | DragLayerMask.value | DoNotShootThroughThisLayerMask.value;
        Engine::Physics::RaycastAll(ray, ropeHits, length, layers,
                                    Engine::QueryTriggerInteraction::Ignore);
        // The loop below takes the first hit that fits and stops at a blocker, which is right only
        // if the hits run from near to far.
        std::sort(ropeHits.begin(), ropeHits.end(),
                  [](const Engine::RaycastHit& a, const Engine::RaycastHit& b) {
                      return a.distance < b.distance;
                  });

        Engine::Rigidbody* body = rbody.Get();
        // He turns towards the shot by heading alone and stays upright. A shot straight up or down
        // has no heading, so he keeps his own.
        Vector3 flat{ray.direction.x, 0.0f, ray.direction.z};
        if (body && Vec3::SqrMagnitude(flat) > 1e-8f) {
            const Engine::Quaternion facing = Quat::LookRotation(Vec3::Normalize(flat));
            body->SetRotation(facing);
            GetTransform().SetRotation(facing);
        }

        RopeNamespace::Rope* line = rope.Get();
        for (const Engine::RaycastHit& hit : ropeHits) {
            if (!hit.collider) continue;
            Engine::SceneObject& object = hit.collider->GetSceneObject();
            const int layer = object.Layer();
            // A blocker ends the search, so anything behind it is out of reach and the shot counts
            // as a miss. The hero's own colliders and very near hits are only passed over.
            if (LayerInLayerMask(layer, DoNotShootThroughThisLayerMask)) break;
            if (object.CompareTag("Player") || hit.distance <= MinRopeHitDistance) continue;
            target = hit;
            targetCollider = hit.collider;
            // A flight is tried before a drag, so an object on both layers is flown to if its face
            // is steep enough. In super-flight only the drag is left.
            if (!IsSuperFlying && EnableClimbWalls && LayerInLayerMask(layer, WallsLayerMask) &&
                IsClimbAngle(hit.normal)) {
                // The flight aims at the shifted point, while the rope gets the true hit point
                // below, so its end still meets the wall.
                target.point -= targetOffset;
                if (line)
                    line->ShootTarget(hit.point, ropeExpandTime, ropeStraighteningTime, false);
                BeginRopeFlyStage();
                PlayRopeSound();
                return;
            }
            if (LayerInLayerMask(layer, DragLayerMask) && animState != AnimState::WallClimb &&
                !_gliding) {
                PlayRopeSound();
                Engine::Transform& moving = hit.collider->GetTransform();
                // Kept as an offset from the object's position so that the rope's end can follow
                // while it moves during the delay. Drag uses it again as the point where a vehicle
                // is pulled.
                movingTargetOffset = hit.point - moving.Position();
                if (line)
                    line->ShootMovingTarget(moving, movingTargetOffset, ropeExpandTime,
                                            ropeStraighteningTime, false);
                BeginDragStage();
                return;
            }
        }
        PlayRopeSound();
        if (line)
            line->ShootFail(ray.direction, length, ropeExpandTime, ropeStraighteningTime, false);
        // The player hears of a miss as of the other powers' misses, once per shot.
        if (player.Get()) {
            try {
                InGameLogManager::Instance().RegisterNewMessage(MessageType::NoTarget, "");
            } catch (const Game::GameException&) {
                // A scene without the message log shows nothing.
            }
        }
        if (AnimOnGround || IsSuperFlying)
            if (Engine::Animator* animator = MainAnimator.Get())
                animator->SetTrigger(hashes.RopeFail);
    }
    // Reached by a miss and by a dropped request. The two hits return earlier and keep
    // ropeIsActive, which the following stages need.
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
}

// Takes the stamina and starts the clock for RopeFlyStart. It works only from Default, which is
// why RopeFlyReshoot resets the state before it shoots again.
void AnimationController::BeginRopeFlyStage() {
    if (ropeState != RopeShootState::Default) return;
    if (Engine::Rigidbody* body = rbody.Get()) body->SetUseGravity(false);
    ChangeStamina(-StaminaCost);
    startTime = Engine::Time::GetTime();
    ropeState = RopeShootState::FlyStarting;
    if (Engine::Animator* animator = MainAnimator.Get()) animator->SetTrigger(hashes.ShootRopeFly);
    // From the ground he hops first, so he is in the air when the rope pulls. RopeFlying would
    // cancel at once if he still counted as grounded.
    if (AnimOnGround) {
        velocity.y = 10.0f;
        AnimOnGround = false;
        JumpEvent.Invoke();
    }
}

// Like the start of a flight, but gravity and footing stay as they are, because here the target
// moves and not the hero.
void AnimationController::BeginDragStage() {
    if (ropeState != RopeShootState::Default) return;
    ChangeStamina(-StaminaCost);
    startTime = Engine::Time::GetTime();
    ropeState = RopeShootState::DragStarting;
    if (Engine::Animator* animator = MainAnimator.Get()) animator->SetTrigger(hashes.ShootRopeDrag);
}

// ---------------------------------------------------------------------------------------------
// The flight

void AnimationController::RopeFlyStart() {
    // Waits out flyStartDelay from the shot, then either clings to a wall already reached or
    // launches the body.
    if (Engine::Time::GetTime() - startTime <= flyStartDelay) return;
    // Already at a wall when the take-off comes (the hop carried him there): he clings to it.
    // The climb itself waits while the take-off is pending, so the wall is what the sensors see.
    if (animState == AnimState::WallClimb || (_hasWall && !AnimOnGround)) {
        // The trigger may still be waiting in the animator, and would then play the flight clip
        // while he climbs.
        if (Engine::Animator* animator = MainAnimator.Get())
            animator->ResetTrigger(hashes.ShootRopeFly);
        if (RopeNamespace::Rope* line = rope.Get()) line->Disable();
        ropeState = RopeShootState::Default;
        ropeIsActive = false;
        animState = AnimState::WallClimb;
        if (Engine::Rigidbody* body = rbody.Get()) body->SetUseGravity(false);
        return;
    }
    // Both the working velocity and the body's own are cleared, so the impulse alone sets the
    // take-off speed, whatever the hop or a fall had built up.
    velocity = Vec3::Zero;
    SetFlyCamera(true);
    flyCameraEnabled = true;
    if (Engine::Rigidbody* body = rbody.Get()) {
        body->SetVelocity(Vec3::Zero);
        body->AddForce(targetDirection() * ropeStartForce, Engine::ForceMode::Impulse);
        // The step ends by handing the body its working velocity: it carries the take-off.
        velocity = body->Velocity();
    }
    ropeState = RopeShootState::Flying;
}

// Runs once per step of the flight: it turns the body along the rope, pulls it on, and then
// decides whether to cancel, finish or shoot again.
void AnimationController::RopeFlying() {
    Engine::Rigidbody* body = rbody.Get();
    if (!body) return;
    const Vector3 direction = targetDirection();
    Vector3 flat = direction;
    // Here the pitch is kept, so he points along the rope. RopeFlyCancel and RopeFlyFinish turn
    // him upright again or towards the wall.
    if (Vec3::SqrMagnitude(flat) > 1e-8f) {
        const Engine::Quaternion facing = Quat::LookRotation(flat);
        body->SetRotation(facing);
        GetTransform().SetRotation(facing);
    }
    body->AddForce(direction * ropeForce);
    if (Game::Weapons::WeaponController* weapons = weaponController.Get()) weapons->ActivateFists();
    const Vector3 bodyVelocity = body->Velocity();
    // Level with the anchor, the climb stops and only the horizontal drive is left.
    if (std::fabs(target.point.y - body->Position().y) < 0.5f && std::fabs(bodyVelocity.y) > 0.0f)
        velocity = {bodyVelocity.x, 0.0f, bodyVelocity.z};
    // Landing, clinging or a jump ends the flight, and this is tested before the arrival, so a
    // jump close to the wall lets go instead of sticking to it.
    if (AnimOnGround || animState == AnimState::WallClimb || input.jump) {
        RopeFlyCancel();
        return;
    }
    const float dt = Engine::Time::FixedDeltaTime();
    // The flight is over once the target is less than ten steps of travel away: at 20 m/s and 0.02
    // s per step that is 4 m. A faster body finishes from further off, so it can't shoot past the
    // point between two steps.
    if (targetDistance() < Vec3::Magnitude(bodyVelocity) * dt * 10.0f) {
        RopeFlyFinish();
    } else if (input.shootRope && Engine::Time::GetTime() - cooldownStartTime > cooldownTime) {
        RopeFlyReshoot();
    }
}

// Swaps the target in mid-flight. If the new shot misses or is dropped, ShootRope switches the
// rope off and this flight ends with it.
void AnimationController::RopeFlyReshoot() {
    ropeState = RopeShootState::Default;
    ShootRope();
}

// Puts him on the wall directly instead of letting him fly the last stretch. The velocities are
// cleared first, as the step would otherwise carry him on with the flight's speed.
void AnimationController::RopeFlyFinish() {
    velocity = Vec3::Zero;
    if (Engine::Rigidbody* body = rbody.Get()) body->SetVelocity(Vec3::Zero);
    ropeState = RopeShootState::Default;
    animState = AnimState::WallClimb;
    ropeIsActive = false;
    // A target without a usable normal falls back to the direction opposite to his facing, as if
    // the wall stood straight before him.
    const Vector3 normal = Vec3::SqrMagnitude(target.normal) > 1e-8f
                               ? Vec3::Normalize(target.normal)
                               : -GetTransform().Forward();
    // Half a metre off the wall along its normal leaves room for the body, and the turn below
    // makes him face the surface.
    PlaceBody(target.point + normal * 0.5f);
    PlaceBody(Quat::LookRotation(-normal, Vec3::Up));
    if (RopeNamespace::Rope* line = rope.Get()) line->Disable();
}

// Lets go without touching the velocity, so the body keeps its momentum. The heading is kept too,
// but the pitch from the flight is removed.
void AnimationController::RopeFlyCancel() {
    Vector3 forward = GetTransform().Forward();
    forward.y = 0.0f;
    if (Vec3::SqrMagnitude(forward) > 1e-8f)
        PlaceBody(Quat::LookRotation(Vec3::Normalize(forward)));
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
    if (RopeNamespace::Rope* line = rope.Get()) line->Disable();
}

// ---------------------------------------------------------------------------------------------
// The drag

void AnimationController::Push(Engine::Rigidbody& r, float directionMultiplier, float upMultiplier,
                               const Vector3& offset) {
    // Stopping the body first makes the yank depend only on distance and factors, not on how it
    // moved before.
    r.SetVelocity(Vec3::Zero);
    // The target direction points away from the hero, so its negative pulls towards him. The
    // change ignores mass: at 10 m a person gets 8 * 6 = 48 m/s along the pull, plus the upward
    // part.
    const Vector3 change = -targetDirection() * ForceScale(targetDistance()) * directionMultiplier +
                           Vec3::Up * dragVerticalSpeedComponent * upMultiplier;
    r.AddForceAtPosition(change, r.Position() + offset, Engine::ForceMode::VelocityChange);
}

// Waits out dragDelay, then tries the kinds of target from the most specific to the most general.
// The first that fits ends the search, even if it turns out to have no body to push.
void AnimationController::Drag() {
    if (Engine::Time::GetTime() - startTime <= dragDelay) return;
    if (RopeNamespace::Rope* line = rope.Get()) line->Decrease();
    // The rope is released before the target is looked at, so none of the returns below can leave
    // the stage hanging.
    ropeIsActive = false;
    ropeState = RopeShootState::Default;
    Engine::Collider* hitCollider = targetCollider.Get();
    // The object may have been destroyed during the delay, and then there is nothing left to pull.
    if (!hitCollider) return;
    Engine::SceneObject& object = hitCollider->GetSceneObject();

    if (auto* prop = object.GetComponent<PseudoDynamicObject>()) {
        prop->ReplaceOnDynamic(Vec3::Zero, Vec3::Zero);
        // The body is asked for only after the switch to the dynamic form. It is pulled at the
        // point that was hit, so a hit off its centre also makes it spin.
        if (Engine::Rigidbody* r = prop->OwnRigidbody()) {
            const Vector3 change = -targetDirection() * ForceScale(targetDistance()) +
                                   Vec3::Up * dragVerticalSpeedComponent;
            r->AddForceAtPosition(change, target.point, Engine::ForceMode::VelocityChange);
        }
        return;
    }
    if (auto* human = object.GetComponent<Human>()) {
        Engine::SceneObject* ragdoll = nullptr;
        human->ReplaceOnRagdoll(true, ragdoll, false);
        // The replacement reports its ragdoll through this argument. It stays null if none was
        // made, and then nobody is pushed.
        if (ragdoll)
            if (auto* r = ragdoll->GetComponentInChildren<Engine::Rigidbody>())
                Push(*r, BodyPull, BodyLift, Vec3::Zero);
        return;
    }
    if (auto* npc = object.GetComponent<Game::Enemy::BaseStatusNPC>()) {
        // Whoever can't fall is left standing.
        auto* humanoid = dynamic_cast<Game::Enemy::HumanoidStatusNPC*>(npc);
        // The return skips the general case at the end too, so a character who can't fall isn't
        // pushed by a body of its parents either.
        if (!humanoid || !humanoid->Ragdollable) return;
        // Once up again it fights the hero, then goes back to its walk.
        if (Game::Enemy::BaseNPC* root = npc->BaseNPC.Get())
            if (auto* smart = dynamic_cast<Game::Enemy::SmartHumanoidController*>(
                    root->ChangeController(Game::Enemy::BaseNPC::NPCControllerType::Smart))) {
                smart->AddTarget(player.Get());
                smart->InitBackToDummyLogic();
            }
        Engine::SceneObject* ragdoll = nullptr;
        humanoid->ReplaceOnRagdoll(true, ragdoll);
        if (Engine::Transform* hips = humanoid->GetRagdollHips())
            if (auto* r = hips->GetSceneObject().GetComponent<Engine::Rigidbody>())
                Push(*r, BodyPull, BodyLift, Vec3::Zero);
        return;
    }
    if (auto* own = object.GetComponent<Engine::Rigidbody>();
        own && object.Layer() == SmallDynamicLH) {
        // A loose part of a ragdoll: the whole body goes, pulled by its hips.
        Engine::Transform* hips = &object.GetTransform();
        // Climbs from the struck part itself and stops at the hips, at the root or after twenty
        // levels. It may stop without having found them, so the name is tested again below.
        for (int i = 0; i < HipsSearchDepth && hips && hips->GetSceneObject().Name() != "hips"; ++i)
            hips = hips->Parent();
        Engine::Rigidbody* pushed = own;
        Vector3 offset = Vec3::Zero;
        if (hips && hips->GetSceneObject().Name() == "hips") {
            offset = hips->Position() - own->Position();
            if (auto* hipsBody = hips->GetSceneObject().GetComponent<Engine::Rigidbody>()) {
                if (auto* wakeUper =
                        hips->GetSceneObject().GetComponentInParent<Game::Enemy::RagdollWakeUper>();
                    wakeUper && wakeUper->CurrentState != Game::Enemy::RagdollState::Ragdolled)
                    wakeUper->SetRagdollWakeUpStatus(false);
                // If the hips carry no body of their own, the struck part stays the one that is
                // pushed.
                pushed = hipsBody;
            }
        }
        Push(*pushed, BodyPull, BodyLift, offset);
        return;
    }
    // The most general case, for colliders whose body sits higher up, as on vehicles. If there is
    // none, nothing moves, though the stamina is already spent.
    if (auto* parentBody = object.GetComponentInParent<Engine::Rigidbody>()) {
        // A parked car holds its brakes; it rolls to the hero instead of skidding.
        if (auto* car = object.GetComponentInParent<Game::Vehicle::DrivableCar>())
            car->ReleaseBrakes();
        // A motorbike's rider is yanked off, and the bike falls free.
        if (auto* bike = object.GetComponentInParent<Game::Vehicle::DrivableMotorcycle>())
            if (Game::Vehicle::DummyDriver* rider = bike->DummyDriver.Get();
                rider && rider->HaveDriver()) {
                // The constraints are lifted before the push below, so that the bike can already
                // tip over when it is pulled.
                if (Engine::Rigidbody* body = bike->MainRigidbody())
                    body->SetConstraints(Engine::RigidbodyConstraintsNone);
                rider->DropRagdoll(player.Get(), bike->GetTransform().Up(), false, false, 0.0f);
            }
        Push(*parentBody, VehiclePull, VehicleLift, movingTargetOffset);
    }
}

}  // namespace Game::Character::CharacterController
