// Climbing: over low and medium obstacles with a clip that pulls the body onto the top, and,
// with the wall-climb power, up steep walls, over their top edge and off them with a jump.
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/movement/ClimbingSensors.h"
#include "game/character/movement/ObstacleHelper.h"
#include "game/character/movement/Tweener.h"
#include "game/character/rope/Rope.h"
#include "game/combat/WeaponController.h"

namespace Game::Character::CharacterController {

namespace {
using Engine::Vector3;
namespace Vec3 = Engine::Vec3;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Obstacles

bool AnimationController::CanClimb() const {
    // GetInOutVehicle counts as a state to climb from just like the two moving ones. An active
    // rope or a missing footing rules the climb out.
    const bool state = animState == AnimState::Move || animState == AnimState::MoveAim ||
                       animState == AnimState::GetInOutVehicle;
    return input.jump && state && !ropeIsActive && AnimOnGround;
}

// Puts the character into the Obstacle state and picks the clip and speed by obstacle height. The
// body isn't moved here: startClimbEvent is cleared, so ObstacleMotion stays idle until ClimbStart
// sets it.
void AnimationController::CheckForObstacles() {
    if (!CanClimb()) return;
    Engine::Transform& t = GetTransform();
    obstacle = ObstacleHelper::FindObstacle(t.Position(), t.Forward(), 3.0f, MaxmaxHeightObstacle,
                                            ObstaclesLayerMask);
    const bool low = obstacle.Type == ObstacleType::ObstacleLow;
    if (!low && obstacle.Type != ObstacleType::ObstacleMedium) return;
    startClimbEvent = false;
    animState = AnimState::Obstacle;
    climbTrigger = true;
    climbVelocity = low ? advancedSettings.climbVelocityLow : advancedSettings.climbVelocityMedium;
    climbTriggerHash = low ? hashes.ClimbLow : hashes.ClimbMedium;
    // The wall's normal points out of the wall, so its negative faces it. Dropping y keeps the
    // body upright, and a normal that was purely vertical leaves no direction to turn to, so the
    // turn is skipped.
    Vector3 face = -obstacle.WallNormal;
    face.y = 0.0f;
    if (Vec3::SqrMagnitude(face) > 1e-8f)
        if (Tweener* tweener = Tweener::Instance())
            tweener->RotateTo(t, Engine::Quat::LookRotation(Vec3::Normalize(face)), 0.3f);
}

// Gravity and the capsule go off together, since ObstacleMotion moves the body straight to the top
// and either would work against that path.
void AnimationController::ClimbStart() {
    startClimbEvent = true;
    if (Engine::Rigidbody* body = rbody.Get()) body->SetUseGravity(false);
    if (Engine::CapsuleCollider* c = capsule.Get()) c->SetEnabled(false);
}

// Gives back the gravity and capsule that ClimbStart took away. Clearing startClimbEvent also
// stops ObstacleMotion from pulling the body any further.
void AnimationController::ClimbEnd() {
    startClimbEvent = false;
    animState = defAnimState;
    if (Engine::Rigidbody* body = rbody.Get()) body->SetUseGravity(true);
    if (Engine::CapsuleCollider* c = capsule.Get()) c->SetEnabled(true);
}

void AnimationController::ObstacleMotion() {
    if (!startClimbEvent) return;
    const float dt = Engine::Time::DeltaTime();
    // The goal lies 0.1 above the found wall point, so the body ends just over the surface instead
    // of in it.
    const Vector3 top = obstacle.WallPoint + Vec3::Up * 0.1f;
    // climbVelocity scales the smoothing time, not a speed: with a step of 0.02 s and a value of
    // 10 the smoothing time is 0.2 s, and a larger value makes the climb slower.
    PlaceBody(Vec3::SmoothDamp(GetTransform().Position(), top, obstacleVelocity, dt * climbVelocity,
                               Engine::Mathf::Infinity, dt));
}

// ---------------------------------------------------------------------------------------------
// Walls

void AnimationController::SetHasWall(bool value) {
    // The camera's configuration is touched only when the value changes, so the repeated calls
    // from WallClimbCheck cost nothing and don't override a configuration set in between.
    if (_hasWall == value) return;
    _hasWall = value;
    if (CameraManager* rig = CameraManager::Instance())
        if (auto* mode = rig->GetCurrentCameraMode())
            mode->SetCameraConfigMode(value ? "WallClimb" : "Default");
}

bool AnimationController::IsClimbAngle(const Vector3& normal) const {
    // The dot product is 0 for a vertical wall and 1 for a level floor. With a limit of 0.3, a
    // wall leaning so that its normal has y = 0.2 passes and a slope with y = 0.7 fails. The
    // absolute value rejects ceilings too.
    return std::fabs(Vec3::Dot(Vec3::Up, normal)) < climbDotParameter;
}

// The wall flag is refreshed first because the tests below rely on it, and CheckClimbSensors may
// itself switch the state to WallClimb in this same call.
void AnimationController::WallClimbCheck() {
    if (AnimOnGround)
        SetHasWall(false);
    else
        CheckClimbSensors();
    if (animState != AnimState::WallClimb) return;
    // A zero WallNormal means that the last contacts gave no climbable wall, so there is no
    // direction to push in and the jump is passed over.
    if (input.jump && WallNormal != Vec3::Zero) {
        JumpOffTheWall();
        return;
    }
    if (AnimOnGround || !_hasWall) animState = AnimState::Move;
}

void AnimationController::CheckClimbSensors() {
    ClimbingSensors* sensors = climbingSensors.Get();
    Engine::Rigidbody* body = rbody.Get();
    if (sensors) {
        bool wall = false;
        sensors->CheckWall(wall, shouldClimbToTop);
        SetHasWall(wall);
    }
    // The order of the branches matters: a jump with a rising body comes first, then the pull over
    // the top edge, and only then the ordinary clinging.
    if (input.jump && _hasWall && body->Velocity().y > 0.0f) {
        if (Game::Weapons::WeaponController* weapons = weaponController.Get())
            weapons->ActivateFists();
    } else if (animState == AnimState::WallClimb && shouldClimbToTop && !tweening) {
        const Engine::Transform* top = sensors ? sensors->TopPoint.Get() : nullptr;
        Tweener* tweener = Tweener::Instance();
        // This has to come before tweening is set, because only the tween's callback clears that
        // flag here.
        if (!top || !tweener) return;
        tweening = true;
        Engine::Transform& t = body->GetTransform();
        // The top point is taken into the body's local space, moved about 0.67 forward and taken
        // back, so the body lands past the edge rather than on it, whichever way it faces.
        const Vector3 over =
            t.TransformPoint(t.InverseTransformPoint(top->Position()) + Vector3(0, 0, 1 / 1.5f));
        // The callback runs after this call has returned, so it holds a Ref and checks it in case
        // the controller is gone by then.
        Engine::Ref<AnimationController> self(this);
        tweener->MoveTo(t, over, 0.2f, [self] {
            if (AnimationController* driver = self.Get()) driver->tweening = false;
        });
    } else if (_hasWall && !AnimOnGround && !tweening && !input.jump &&
               ropeState != RopeShootState::FlyStarting) {
        ropeState = RopeShootState::Default;
        animState = AnimState::WallClimb;
        body->SetUseGravity(false);
        strafeAmount = input.inputMove.x;
        forwardAmount = input.inputMove.y;
        if (RopeNamespace::Rope* line = rope.Get(); line && line->RopeEnabled()) line->Disable();
    }
}

// The push is a force divided by mass, so 800 on a body of 80 adds 10 to the speed along
// WallNormal. HandleRopeStage also calls this to leave a wall before a shot.
void AnimationController::JumpOffTheWall() {
    animState = defAnimState;
    if (ClimbingSensors* sensors = climbingSensors.Get())
        sensors->DisableSensorsForJumpOffTheWall();
    // The push rides on the working velocity, which the body takes at the end of the step.
    if (const Engine::Rigidbody* body = rbody.Get(); body && body->Mass() > 0.0f)
        velocity += WallNormal * (JumpOffTheWallForce / body->Mass());
}

void AnimationController::OnCollisionStay(const Engine::Collision& collision) {
    if (animState == AnimState::WallClimb) FaceWall(collision);
}

// Rebuilds WallNormal from the contacts of this collision by summing the climbable normals, then
// turns the body to face the wall.
void AnimationController::FaceWall(const Engine::Collision& collision) {
    WallNormal = Vec3::Zero;
    reverseTurn = false;
    for (const Engine::ContactPoint& contact : collision.contacts) {
        // Detects a corner: normals (0,0,-1) and (1,0,0) have a dot product of 0, below 0.8, so
        // reverseTurn is set. The first contact can't set it, as the sum is still zero.
        if (WallNormal != Vec3::Zero && Vec3::Dot(WallNormal, contact.normal) < 0.8f)
            reverseTurn = true;
        if (IsClimbAngle(contact.normal)) WallNormal += contact.normal;
    }
    if (WallNormal == Vec3::Zero || !_hasWall) return;
    WallNormal = Vec3::Normalize(WallNormal);
    PlaceBody(Engine::Quat::LookRotation(-WallNormal, Vec3::Up));
}

// Sideways and vertical speed come from the animation, read in the body's own axes. The forward
// part is replaced by a steady push towards the wall, or by none while FaceWall reports a corner.
void AnimationController::WallMotion() {
    Engine::Rigidbody* body = rbody.Get();
    const Engine::Animator* animator = MainAnimator.Get();
    const Engine::Quaternion facing = body->Rotation();
    Vector3 local = Engine::Quat::Inverse(facing) * animator->Velocity();
    local.z = reverseTurn ? 0.0f : ClimbingForwardSpeed;
    body->SetVelocity(facing * local);
}

}  // namespace Game::Character::CharacterController
