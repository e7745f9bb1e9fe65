/*
 * Turns the rider's inputs into animator parameters and the animator's root motion into movement
 * of the rigid body. Move writes the walk values, turn triggers and shooting pose, and
 * OnAnimatorMove then carries the resulting velocity and rotation to the mech's body. StandUp and
 * Down bracket a ride: the first enables the animator, the second schedules its stop. The ground
 * test runs apart from this on its own slower period.
 */
#include "game/vehicles/mech/MechAnimationController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/vehicles/mech/DrivableMech.h"

namespace Game::Mech {

namespace Vec3 = Engine::Vec3;
namespace Quat = Engine::Quat;
using Engine::Animator;

void MechAnimationController::Awake() {
    animator = GetComponent<Animator>();
    if (!animator) animator = GetComponentInChildren<Animator>(true);
    drivableMech = GetComponent<DrivableMech>();
    if (!drivableMech) drivableMech = GetComponentInParent<DrivableMech>();
    forwardHash = Animator::StringToHash("Forward");
    turnHash = Animator::StringToHash("Turn");
    upHash = Animator::StringToHash("Up");
    downHash = Animator::StringToHash("Down");
    right90Hash = Animator::StringToHash("Right90");
    left90Hash = Animator::StringToHash("Left90");
    turn180Hash = Animator::StringToHash("Turn180");
    makeShootHash = Animator::StringToHash("MakeShoot");
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { CheckGround(); }, GroundCheckPeriod);
}

void MechAnimationController::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void MechAnimationController::CheckGround() {
    const Engine::Transform& t = GetTransform();
    // The ray starts 0.1 above the origin so that it does not begin inside the ground, and is
    // lengthened by the same 0.1. With GroundRayLength 0.5 it is 0.6 long and still reaches 0.5
    // below the origin.
    OnGround = Engine::Physics::Raycast(t.Position() + Vec3::Up * 0.1f, Vec3::Down,
                                        0.1f + GroundRayLength, groundLayerMask.value);
}

void MechAnimationController::Move(const MechInputs& inputs) {
    Animator* anim = animator.Get();
    if (!anim) return;
    anim->SetFloat(forwardHash, inputs.move.y);
    anim->SetFloat(turnHash, inputs.move.x);
    // A spider takes just the two walk values; the turn triggers, the button lock and the shooting
    // pose below are skipped for it.
    if (isSpider) return;
    makeShoot = false;
    // One turn per press: the buttons come back once every turn input is let go.
    if (inputs.right90 && buttonsAvailableForUse) {
        anim->SetTrigger(right90Hash);
        buttonsAvailableForUse = false;
    } else if (inputs.left90 && buttonsAvailableForUse) {
        anim->SetTrigger(left90Hash);
        buttonsAvailableForUse = false;
    } else if (inputs.move.y <= turnBackInputValue && buttonsAvailableForUse) {
        // With the stick at -0.95 the trigger fires once and the lock closes. Holding it there
        // fires nothing more, since the lock opens again only from -0.9 upwards with both side
        // buttons released.
        anim->SetTrigger(turn180Hash);
        buttonsAvailableForUse = false;
    } else if (!inputs.right90 && !inputs.left90 && inputs.move.y >= turnBackInputValue &&
               !buttonsAvailableForUse) {
        buttonsAvailableForUse = true;
    }
    if (inputs.move.y < 0.1f && std::fabs(inputs.move.x) < 0.1f && inputs.fire) {
        const Engine::Camera* camera = Engine::Camera::Main();
        const DrivableMech* mech = drivableMech.Get();
        const Engine::Vector3 view =
            camera ? camera->GetTransform().Forward() : GetTransform().Forward();
        // The pose is decided anew at each call, so it ends as soon as fire is released, the mech
        // walks or the view leaves the permitted directions.
        makeShoot = !mech || mech->DirectionPermittedForShooting(view);
    }
    anim->SetBool(makeShootHash, makeShoot);
}

void MechAnimationController::ResetMechPosition() {
    // Upright, keeping the way it faces: a mech left leaning stands up where it looks.
    Engine::Transform& t = GetTransform();
    const Engine::Vector3 forward = t.Forward();
    const Engine::Vector3 flat{forward.x, 0.0f, forward.z};
    // A mech facing straight up or down has no level heading to normalize, so it falls back to the
    // identity rotation.
    t.SetRotation(Vec3::Magnitude(flat) > 1e-4f ? Quat::LookRotation(Vec3::Normalize(flat))
                                                : Quat::Identity);
}

void MechAnimationController::StandUp() {
    // A ride that starts while the last one's mech still sits down keeps its animator.
    CancelInvoke();
    ResetMechPosition();
    if (Animator* anim = animator.Get()) {
        anim->SetEnabled(true);
        anim->SetTrigger(upHash);
    }
}

void MechAnimationController::Down() {
    if (Animator* anim = animator.Get()) anim->SetTrigger(downHash);
    // The animator has to keep running while the sitting animation plays, so its stop is delayed;
    // StandUp cancels that stop if a new ride begins first.
    InvokeAfter([this] { DisableAnimator(); }, DisableAnimatorDelay);
}

void MechAnimationController::DisableAnimator() {
    if (Animator* anim = animator.Get()) anim->SetEnabled(false);
}

// The walk's root motion drives the rigid body; gravity keeps its fall.
void MechAnimationController::OnAnimatorMove() {
    Animator* anim = animator.Get();
    DrivableMech* mech = drivableMech.Get();
    Engine::Rigidbody* body = mech ? mech->MainRigidbody() : nullptr;
    if (!anim || !body || body->IsKinematic()) return;
    const Engine::Vector3 walk = anim->Velocity();
    // Only the horizontal part comes from the animation. Taking its vertical part too would
    // overwrite the speed gravity has built up.
    body->SetVelocity({walk.x, body->Velocity().y, walk.z});
    if (anim->DeltaRotation() != Quat::Identity)
        body->MoveRotation(anim->DeltaRotation() * body->GetTransform().Rotation());
}

}  // namespace Game::Mech
