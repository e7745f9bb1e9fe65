// The hero's side of getting into and out of vehicles: the walk to the door, the switch of the
// body between on foot and seated, the instant entry, the forced exit, the jump-out and the
// driver proxy that stands for the hero in the seat.
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/body/DontGoThroughThings.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/combat/WeaponController.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/vehicles/DrivableVehicle.h"

namespace Game::Character::CharacterController {

namespace Vec3 = Engine::Vec3;
using Game::Vehicle::DrivableVehicle;

// ---------------------------------------------------------------------------------------------
// The walk to the car

void Player::MoveToCarFunction(const Engine::Vector2& moveInput) {
    // Runs one movement tick and leaves its result in move: a direction towards the door during a
    // walk to a vehicle, otherwise the stick turned into world space. A walk ends in the seat, by
    // distance, by the stick, or when no vehicle is chosen any more.
    Engine::NavMeshAgent* walker = agent.Get();
    // Outside a walk the flag stays down, so the next walk takes a fresh stick baseline in
    // StickCallsOffWalkToCar.
    if (!MoveToCar) walkToCarStarted = false;
    if (MoveToCar) {
        PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        DrivableVehicle* vehicle = interactions ? interactions->LastDrivableVehicle.Get() : nullptr;
        if (!interactions || !vehicle) {
            MoveToCar = false;
        } else {
            MoveToCarTimer += Engine::Time::FixedDeltaTime();
            // A vehicle faster than this restarts the wait, so the timeout measures only time
            // since it was last that fast. When the timeout passes while interactions are not
            // allowed, the timer keeps running and the entry comes on the first tick that allows
            // it.
            if (vehicle->Speed() > BlocketMoveToCarSpeed) {
                MoveToCarTimer = 0.0f;
            } else if (MoveToCarTimer >= MoveToCarTimeout && interactions->InteractionsAllowed()) {
                if (walker) walker->SetEnabled(false);
                MoveToCar = false;
                // The timer keeps its value here, because GetInOutVehicle reads a timer at or past
                // the timeout as the order to enter without animation. The return also matters:
                // the tail of this method would zero the timer.
                interactions->InteractionWithVehicle();
                return;
            }
            const Engine::Vector3 at = GetTransform().Position();
            // Measured to the vehicle's origin, not to the door. Ending the walk here does not
            // return, so unless the stick check does, the stick already steers the hero in this
            // same tick.
            if (Vec3::Distance(at, vehicle->GetTransform().Position()) > RangeToStop) {
                MoveToCar = false;
                if (walker) walker->SetEnabled(false);
            }
            if (StickCallsOffWalkToCar(moveInput)) {
                MoveToCar = false;
                if (walker) walker->SetEnabled(false);
                interactions->RemoveObstacles();
                return;
            }
            const Engine::Transform* door = CarToMove.Get();
            if (MoveToCar && door) {
                // The straight line to the door is the fallback, used while the agent is off the
                // mesh or has no path yet; with a path, the hero heads for its next corner.
                Engine::Vector3 steer = door->Position();
                if (walker && walker->IsOnNavMesh()) {
                    if (!walker->Enabled()) walker->SetEnabled(true);
                    walker->SetDestination(door->Position());
                    if (walker->HasPath()) steer = walker->SteeringTarget();
                }
                Engine::Vector3 flat = door->Position() - at;
                flat.y = 0.0f;
                Engine::Vector3 offset;
                // DistanceForDoor is held against the squared distance on the ground, so a value
                // of 4 would mean 2 metres. Height is left out, so a door point above or below the
                // hero's origin does not keep him from reaching it.
                if (Vec3::SqrMagnitude(flat) <= DistanceForDoor &&
                    interactions->InteractionsAllowed() &&
                    !vehicle->IsDoorBlockedOffset(BlockedLayerMask, GetTransform(), offset, true)) {
                    if (walker) walker->SetEnabled(false);
                    MoveToCar = false;
                    interactions->InteractionWithVehicle();
                }
                move = SmoothVelocityVector(Vec3::Normalize(steer - at));
                return;
            }
        }
    }
    const Engine::Transform* camera = cam.Get();
    if (camera) {
        Engine::Vector3 forward = camera->Forward();
        // On foot the view direction is flattened and brought back to length 1, so looking down
        // does not slow the hero: at 60 degrees down the flat part is only 0.5 long. In flight the
        // pitch stays, so forward can climb or dive.
        if (!IsFlying()) {
            forward.y = 0.0f;
            forward = Vec3::Normalize(forward);
        }
        camForward = forward;
        move = moveInput.y * camForward + moveInput.x * camera->Right();
    } else {
        const Engine::Transform& body = GetTransform();
        move = moveInput.y * body.Forward() + moveInput.x * body.Right();
    }
    // Reached only when no walk is steering, so a later walk starts its timeout from zero.
    MoveToCarTimer = 0.0f;
    if (walker && walker->Enabled()) walker->SetEnabled(false);
}

// Tells a fresh push from input left over from before the walk, by keeping the smallest stick
// length since the walk began and the frame it was reached. Readings of 0.8, 0.5, 0.2, 0 are each
// a new least and never call the walk off; a following 0.3 does. A stick held at 0.8 sets no new
// least, so it calls the walk off after MoveInputFadeFrames frames.
bool Player::StickCallsOffWalkToCar(const Engine::Vector2& moveInput) {
    const float length = glm::length(moveInput);
    const int64_t frame = Engine::Time::FrameCount();
    if (!walkToCarStarted || length < walkToCarLeastInput) {
        walkToCarStarted = true;
        walkToCarLeastInput = length;
        walkToCarLeastFrame = frame;
    }
    // A key or stick let go still reads while it fades, smaller every frame: only one that
    // grows again or stops fading is pushed.
    return length > 0.0f && (length > walkToCarLeastInput + 0.01f ||
                             frame - walkToCarLeastFrame > MoveInputFadeFrames);
}

Engine::Vector3 Player::SmoothVelocityVector(const Engine::Vector3& v) {
    // Only the ground direction is smoothed: height is dropped, and the filtered value is
    // normalised again because averaging differing directions shortens it.
    velocityFilter.AddSample(Engine::Vector2(v.x, v.z));
    const Engine::Vector2 value = velocityFilter.GetValue();
    return Vec3::Normalize(Engine::Vector3(value.x, 0.0f, value.y));
}

// ---------------------------------------------------------------------------------------------
// Getting in and out

void Player::GetInOutVehicle(bool isInOut, bool force, DrivableVehicle& vehicle, bool crash) {
    // isInOut is true for getting in and false for getting out. The parts that serve the hero on
    // foot are switched to its opposite, so both directions share the same lines.
    AnimationController* driver = GetAnimationController();
    if (driver) driver->SetEnabled(!isInOut);
    if (Engine::Collider* shape = collider.Get()) shape->SetEnabled(!isInOut);
    if (::DontGoThroughThings* guard = dontGoThroughThings.Get()) guard->SetEnabled(!isInOut);
    if (Engine::SceneObject* sensor = CharacterSensor.Get()) sensor->SetActive(!isInOut);
    // The robot-car form keeps its body as it is. Otherwise the body is kinematic in the seat, and
    // on the way out its speed is cleared after it becomes dynamic, so he starts from rest.
    if (Engine::Rigidbody* body = rigidbody.Get(); body && !IsTransformer) {
        body->SetIsKinematic(isInOut);
        if (!isInOut) body->SetVelocity(Vec3::Zero);
    }
    Game::Weapons::WeaponController* weapons = GetWeaponController();
    if (isInOut) {
        // The exit branch does not undo this: ForcedOutOfTheVehicle and JumpOutRoutine enable the
        // player again on their own paths.
        SetEnabled(false);
        if (Engine::ParticleEmitter* water = WaterEffect.Get()) water->Emitting = false;
        if (weapons) weapons->HideWeapon();
    } else {
        if (Engine::Animator* animator = driver ? driver->MainAnimator.Get() : nullptr)
            animator->SetEnabled(true);
        if (weapons && (crash || !vehicle.HasExitAnimation())) weapons->ShowWeapon();
    }

    Engine::Vector3 offset = Vec3::Zero;
    bool instant = false;
    if (!isInOut) {
        // The door test must stay first in this condition. It fills offset, which
        // ForcedOutOfTheVehicle needs, and a crash placed before it would short-circuit the call
        // and leave offset at zero.
        if (vehicle.IsDoorBlockedOffset(BlockedLayerMask, GetTransform(), offset, false) || crash ||
            !vehicle.HasExitAnimation()) {
            ForcedOutOfTheVehicle(offset, vehicle);
            instant = true;
        }
    } else if (MoveToCarTimer >= MoveToCarTimeout || !vehicle.HasEnterAnimation()) {
        EnterToVehicleInstantly(vehicle);
        // Cleared once it has been used, or a later entry through the door could be taken for a
        // timed-out one.
        MoveToCarTimer = 0.0f;
        instant = true;
    }
    if (!instant) {
        vehicle.AnimateGetInOut = true;
        // The side is taken from where the hero is before he is moved, since the exit point and
        // the animation both depend on it.
        const bool left = vehicle.PointOnTheLeft(GetTransform().Position() + offset);
        if (!isInOut && !IsTransformer) GetTransform().SetPosition(vehicle.GetExitPosition(left));
        if (driver)
            driver->GetInOutVehicle(static_cast<int>(vehicle.GetVehicleType()), isInOut, force,
                                    left, false, false);
    }
    if (!isInOut) vehicle.ResetDriver();
    CheckReloadOnWakeUp();
    PlayerGetInOutVehicleEvent.Invoke(isInOut);
}

void Player::EnterToVehicleInstantly(DrivableVehicle& vehicle) {
    vehicle.AnimateGetInOut = false;
    AnimationController* driver = GetAnimationController();
    Engine::Animator* animator = driver ? driver->MainAnimator.Get() : nullptr;
    // An enabled animator would write over the bones that are posed by hand below.
    if (animator) animator->SetEnabled(false);
    const auto& points = vehicle.VehiclePoints.EnterFromPositions;
    if (!IsTransformer && !points.empty() && points[0]) {
        GetTransform().SetPosition(points[0]->Position());
        GetTransform().SetRotation(Engine::Quat::Identity);
    }
    // A vehicle that drives the player's animations itself gets no seat pose from here.
    if (vehicle.IsControlsPlayerAnimations() || !driver) return;
    driver->SetGetInTrigger(static_cast<int>(vehicle.GetVehicleType()));
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions) return;
    Engine::Transform* hips = interactions->CharacterHips();
    Engine::Transform* seat = interactions->DriverHips();
    if (hips && seat) {
        // A tic of 1 asks for the whole blend in a single call, where the per-frame tweak goes by
        // TweakingTic, 0.2 by default.
        interactions->MoveCharacterToSitPosition(*hips, *seat, 1.0f);
        interactions->TweakingSkeleton(*hips, *seat, 1.0f);
    }
}

void Player::ForcedOutOfTheVehicle(const Engine::Vector3& offset, DrivableVehicle& vehicle) {
    // Detached with the world pose kept, so the vehicle no longer carries him and the position set
    // below is his own.
    GetTransform().SetParent(nullptr, true);
    AnimationController* driver = GetAnimationController();
    if (Engine::Animator* animator = driver ? driver->MainAnimator.Get() : nullptr) {
        animator->SetEnabled(true);
        // Rebinding drops the seat pose from the bones before the hero stands up.
        animator->Rebind();
    }
    vehicle.AnimateGetInOut = false;
    SetEnabled(true);
    GetTransform().SetPosition(vehicle.GetTransform().Position() + offset);
    if (driver) {
        // No exit animation plays on this path, so its start and end steps run back to back to
        // leave the driver as a finished exit would.
        driver->ExitAnimStart();
        driver->ExitAnimEnd();
    }
}

void Player::JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                bool, bool jumpInAir, bool revertYRotateOnFinish,
                                DrivableVehicle* vehicle) {
    if (IsTransformer) return;
    // The routine is not handed the vehicle; it reads LastDrivableVehicle itself. For the
    // robot-car form neither the jump nor the driver reset below happens.
    StartRoutine(JumpOutRoutine(canWakeUp, animationTimeLength, isReplaceOnRagdoll, jumpInAir,
                                revertYRotateOnFinish));
    if (vehicle) vehicle->ResetDriver();
}

Engine::Routine Player::JumpOutRoutine(bool canWakeUp, float animationTimeLength,
                                       bool isReplaceOnRagdoll, bool jumpInAir,
                                       bool revertYRotateOnFinish) {
    AnimationController* driver = GetAnimationController();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Held as a reference from the start and looked up again after each wait, because the vehicle
    // may be gone or another one chosen while the jump plays.
    Engine::Ref<DrivableVehicle> vehicle =
        interactions ? interactions->LastDrivableVehicle.Get() : nullptr;
    if (driver) {
        driver->tweakStart = false;
        driver->SetEnabled(true);
        driver->ExitAnimStart();
        if (Engine::Animator* animator = driver->MainAnimator.Get()) animator->SetEnabled(true);
        if (vehicle)
            driver->GetInOutVehicle(static_cast<int>(vehicle->GetVehicleType()), false, false, true,
                                    true, jumpInAir);
    }
    co_await Engine::WaitForFixedUpdate();

    // Without a jump-out point, or when the hero has died, he stays where he is.
    if (DrivableVehicle* v = vehicle.Get(); v && v->VehiclePoints.JumpOutPosition && !Dead)
        GetTransform().SetPosition(v->VehiclePoints.JumpOutPosition->Position());
    // The view follows the body as it plays the jump, hips and all.
    if (CameraManager* rig = CameraManager::Instance()) {
        Engine::Transform* hips = GetHips();
        rig->SetCameraTarget(hips ? hips : &GetTransform());
    }
    co_await Engine::WaitForSeconds(animationTimeLength);

    // Physics comes back only after the animation, so the hero does not collide with the vehicle
    // he is leaving. He is detached first, as a dynamic body should not hang under a moving
    // parent.
    GetTransform().SetParent(nullptr, true);
    if (Engine::Collider* shape = collider.Get()) shape->SetEnabled(true);
    if (Engine::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(false);
    SetEnabled(true);
    if (Engine::SceneObject* sensor = CharacterSensor.Get()) sensor->SetActive(true);
    if (driver) driver->ExitAnimEnd();
    if (isReplaceOnRagdoll && !Dead) {
        ReplaceOnRagdoll(canWakeUp, false);
        if (Engine::SceneObject* ragdoll = GetCurrentRagdoll()) {
            Engine::Transform* hips = ragdoll->GetTransform().Find("metarig/hips");
            if (CameraManager* rig = CameraManager::Instance(); rig && hips)
                rig->SetCameraTarget(hips);
            const DrivableVehicle* v = vehicle.Get();
            const Engine::Rigidbody* carBody = v ? v->MainRigidbody() : nullptr;
            Engine::Rigidbody* hipsBody =
                hips ? hips->GetSceneObject().GetComponent<Engine::Rigidbody>() : nullptr;
            // A velocity change ignores mass, so the throw depends on the vehicle's speed alone:
            // at 20 m/s the hips gain 60 m/s along its course plus 0.2 upwards. Only the hips are
            // pushed; the other bones follow through their joints.
            if (hipsBody && carBody)
                hipsBody->AddForce(carBody->Velocity() * 3.0f + Vec3::Up * 0.2f,
                                   Engine::ForceMode::VelocityChange);
        }
    }
    if (revertYRotateOnFinish) {
        // Turns him half round: facing (0, 0, 1) becomes (0, 0, -1).
        GetTransform().SetRotation(Engine::Quat::LookRotation(-GetTransform().Forward()));
        // The view turns with him, looking where he now faces.
        if (CameraManager* rig = CameraManager::Instance())
            if (Engine::Camera* view = rig->ViewCamera.Get())
                view->GetTransform().SetForward(GetTransform().Forward());
    }
    // On his feet the view follows the body again, as after any exit; a ragdoll keeps it.
    if (!GetCurrentRagdoll())
        if (CameraManager* rig = CameraManager::Instance()) rig->SetCameraTarget(&GetTransform());
    if (::DontGoThroughThings* guard = dontGoThroughThings.Get()) guard->SetEnabled(true);
    ResetRotation();
}

// ---------------------------------------------------------------------------------------------
// The driver proxy

void Player::ProceedDriverStatus(DrivableVehicle& vehicle, bool isGettingIn,
                                 float delayedActivateTime) {
    // Getting in takes a proxy from the pool and seats it in the vehicle; getting out hands it
    // back. Resetting the reference afterwards is harmless when there was none.
    PoolManager& pool = PoolManager::Instance();
    if (!isGettingIn) {
        if (Game::Enemy::DriverStatus* proxy = InitiatedDriverStatus.Get())
            pool.ReturnToPool(&proxy->GetSceneObject());
        InitiatedDriverStatus.Reset();
        return;
    }
    Engine::SceneObject* prefab = DriverStatusPrefab.Get();
    // Without a prefab or a pooled object the hero rides with no proxy, and the vehicle's
    // CurrentDriver is left as it was.
    if (!prefab) return;
    auto* proxy = pool.GetFromPool<Game::Enemy::DriverStatus>(*prefab);
    if (!proxy) return;
    Engine::Ref<Player> self = this;
    // The pool may take the proxy back by another route than getting out, so the hero's reference
    // is dropped by the return itself. The callback holds a reference to the player, not a bare
    // pointer, as he may be gone by then.
    pool.AddBeforeReturnEvent(proxy, [self](Engine::SceneObject&) {
        if (Player* p = self.Get()) p->InitiatedDriverStatus.Reset();
    });
    Engine::Transform& t = proxy->GetTransform();
    // Parented without keeping the world pose, because the seat's place comes as local values from
    // the vehicle's data; without that data the proxy keeps its own local pose.
    t.SetParent(&vehicle.GetTransform(), false);
    if (const Game::Vehicle::VehicleSpecific* data = vehicle.VehicleSpecificPrefab.Get()) {
        t.SetLocalPosition(data->PlayerDriverStatusPosition);
        t.SetLocalRotation(Engine::Quat::Euler(data->PlayerDriverStatusRotation));
    }
    InitiatedDriverStatus = proxy;
    // Hits on the seat reach the vehicle too; handed back, the proxy forgets it.
    const auto onDamage = Engine::Callback<float, HitEntity*>::Of(
        &vehicle, &DrivableVehicle::OnDriverStatusDamageEvent);
    proxy->DamageEvent.AddUnique(onDamage);
    Engine::Ref<Game::Enemy::DriverStatus> held = proxy;
    pool.AddBeforeReturnEvent(proxy, [held, onDamage](Engine::SceneObject&) {
        if (Game::Enemy::DriverStatus* p = held.Get()) p->DamageEvent.Remove(onDamage);
    });
    proxy->Init(&GetSceneObject(), vehicle.DriverIsVulnerable());
    vehicle.CurrentDriver = proxy;
    if (delayedActivateTime > 0.0f) {
        Engine::SceneObject& o = proxy->GetSceneObject();
        o.SetActive(false);
        Engine::Ref<Engine::SceneObject> held = &o;
        // The reference and the delay are passed as parameters, not captured: a coroutine copies
        // its parameters into its frame, while the captures would die with this temporary lambda
        // at the end of the statement, before the wait is over.
        StartRoutine([](Engine::Ref<Engine::SceneObject> held, float seconds) -> Engine::Routine {
            co_await Engine::WaitForSeconds(seconds);
            if (Engine::SceneObject* object = held.Get()) object->SetActive(true);
        }(held, delayedActivateTime));
    }
}

}  // namespace Game::Character::CharacterController
