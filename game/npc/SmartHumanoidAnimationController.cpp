/*
 * Drives an NPC's body and animator from one input record per frame. Move copies the body's
 * velocity into a member, lets each phase change it or the ground state, and writes it back at the
 * end, so the phases depend on their order. On the ground the animation's root motion sets the
 * horizontal speed in OnNpcAnimatorMove; in the air ApplyVelocity steers and root motion is off.
 * Init borrows the NPC's animator, rigid body and collider, and DeInit gives them back with
 * gravity, root motion and friction material restored. Awake must have run first, as it fills the
 * parameter hashes that the other methods use.
 */
#include "game/npc/SmartHumanoidAnimationController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/explosions/Explosion.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/vehicles/VehicleType.h"

namespace Game::Enemy {

using Engine::Vector3;
using Game::Character::CharacterController::MeleeAttackState;
using Game::Character::CharacterController::RangedAttackState;

void SmartHumanoidAnimationController::Awake() {
    isRobot = GetSceneObject().CompareTag("Robot");
    forwardHash = Engine::Animator::StringToHash("Forward");
    turnHash = Engine::Animator::StringToHash("Turn");
    onGroundHash = Engine::Animator::StringToHash("OnGround");
    strafeHash = Engine::Animator::StringToHash("Strafe");
    strafeDirHash = Engine::Animator::StringToHash("StrafeDir");
    isMovingHash = Engine::Animator::StringToHash("IsMoving");
    doMeleeHash = Engine::Animator::StringToHash("DoMelee");
    meleeHash = Engine::Animator::StringToHash("Melee");
    meleeWeaponTypeHash = Engine::Animator::StringToHash("MeleeWeaponType");
    // Only robots use the smash parameter; for others the hash stays 0 and is not written, as
    // UpdateAnimator tests isRobot as well.
    if (isRobot) doSmashHash = Engine::Animator::StringToHash("DoSmash");
    rangedWeaponTypeHash = Engine::Animator::StringToHash("RangedWeaponType");
    rangedWeaponShootHash = Engine::Animator::StringToHash("RangedWeaponShoot");
    rangedWeaponRechargeHash = Engine::Animator::StringToHash("RangedWeaponRecharge");
    forceGetHash = Engine::Animator::StringToHash("ForceGet");
    startInCarHash = Engine::Animator::StringToHash("StartInCar");
    deadInCarHash = Engine::Animator::StringToHash("DeadInCar");
    vehicleTypeHash = Engine::Animator::StringToHash("VehicleType");
}

void SmartHumanoidAnimationController::Init(BaseNPC& npc) {
    controlledAnimator = npc.NPCAnimator;
    rbody = npc.NPCRigidbody;
    const Engine::SceneObject* model = npc.RootModel.Get();
    // The model's collider is preferred and the NPC's own is the fallback. Its material is kept
    // because SetFriction replaces it during the fight.
    mainCollider = model ? model->GetComponent<Engine::Collider>() : nullptr;
    if (!mainCollider) mainCollider = npc.GetComponent<Engine::Collider>();
    ownMaterial = mainCollider ? mainCollider->SharedMaterial() : nullptr;
    rootTransform = &npc.GetTransform();
    // Starting as grounded keeps the first ground check from reporting a landing that never
    // happened.
    onGround = true;
}

void SmartHumanoidAnimationController::DeInit() {
    // CheckGround may have left gravity off and UpdateAnimator may have left root motion off, so
    // both are switched on again before the references are dropped.
    if (Engine::Rigidbody* body = rbody.Get()) body->SetUseGravity(true);
    if (Engine::Animator* animator = controlledAnimator.Get()) animator->ApplyRootMotion = true;
    if (Engine::Collider* c = mainCollider.Get()) c->SetSharedMaterial(std::move(ownMaterial));
    ownMaterial.reset();
    controlledAnimator.Reset();
    rbody.Reset();
    mainCollider.Reset();
    rootTransform.Reset();
}

bool SmartHumanoidAnimationController::CantMove() const {
    const Engine::Animator* animator = controlledAnimator.Get();
    return animator && animator->GetBool(forceGetHash);
}

void SmartHumanoidAnimationController::StartInCar(Game::Vehicle::VehicleType vehicleType,
                                                  bool force, bool driverDead) {
    Engine::Animator* animator = controlledAnimator.Get();
    if (!animator) return;
    // The parameters are written before the trigger, so they already hold their values when the
    // animator acts on it.
    animator->SetInteger(vehicleTypeHash, static_cast<int>(vehicleType));
    animator->SetBool(forceGetHash, force);
    animator->SetBool(deadInCarHash, driverDead);
    animator->SetTrigger(startInCarHash);
}

// ---------------------------------------------------------------------------------------------
// The step

void SmartHumanoidAnimationController::Move(const Input& in) {
    if (!controlledAnimator || !rootTransform) return;
    input = in;
    lookPos = in.LookPos;
    // The velocity is read before CheckGround, which tests its vertical part, and written back
    // only after ApplyVelocity has changed it. Without a body the last value is kept.
    if (const Engine::Rigidbody* body = rbody.Get()) velocity = body->Velocity();
    ConvertInput(in);
    CheckGround();
    SetFriction();
    ApplyVelocity();
    UpdateAnimator();
    if (Engine::Rigidbody* body = rbody.Get()) body->SetVelocity(velocity);
}

void SmartHumanoidAnimationController::ConvertInput(const Input& in) {
    Engine::Transform& root = *rootTransform.Get();
    const Vector3 local = root.InverseTransformDirection(in.CamMove);
    // The turn is the angle in radians between the body's forward and the wanted move: 0 straight
    // ahead, about 1.57 to the right, -1.57 to the left. The length of the move has no influence,
    // and a zero move gives 0.
    turnAmount = std::atan2(local.x, local.z);
    forwardAmount = local.z;
    strafeAmount = local.x;
    // While aiming, forward and strafe come from InputMove, but the turn still follows CamMove.
    if (in.AttackState.Aim) {
        forwardAmount = in.InputMove.y;
        strafeAmount = in.InputMove.x;
    }
    // A body standing still turns by itself to a look point far to its side.
    if (std::fabs(forwardAmount) < 0.01f) {
        const Vector3 toLook = root.InverseTransformDirection(lookPos - root.Position());
        const float angle = std::atan2(toLook.x, toLook.z) * Engine::Mathf::Rad2Deg;
        // Example with the default settings: a look point 120 degrees to the right adds 120 * 2 *
        // 0.001 = 0.24, which at the standing turn speed of 180 is about 43 degrees per second.
        if (std::fabs(angle) > AutoTurnThresholdAngle) turnAmount += angle * AutoTurnSpeed * 0.001f;
    }
    // The turn quickens with forward speed: forwardAmount 0 gives StationaryTurnSpeed and 1 gives
    // MovingTurnSpeed.
    const float turnSpeed =
        Engine::Mathf::Lerp(StationaryTurnSpeed, MovingTurnSpeed, forwardAmount);
    root.Rotate({0.0f, turnSpeed * turnAmount * Engine::Time::DeltaTime(), 0.0f});
}

void SmartHumanoidAnimationController::CheckGround() {
    Engine::Transform& root = *rootTransform.Get();
    // The ray starts 0.1 above the feet so that it does not begin inside the floor. With a length
    // of 0.5 it finds ground down to 0.4 below them.
    const Engine::Ray ray(root.Position() + Engine::Vec3::Up * 0.1f, Engine::Vec3::Down);
    // The nearest solid hit is the one the body stands on: one query that passes triggers by
    // finds it without gathering and sorting every hit below.
    Engine::RaycastHit ground;
    const bool solid = Engine::Physics::Raycast(ray, ground, 0.5f, GroundLayerMask,
                                                Engine::QueryTriggerInteraction::Ignore);
    const bool wasOnGround = onGround;
    // Rising fast (a jump or a blast), the body keeps its last ground state.
    if (velocity.y < MaxCheckGroundVerticalVelocity * 0.5f) {
        onGround = false;
        Engine::Rigidbody* body = rbody.Get();
        if (body && !solid) body->SetUseGravity(true);
        if (solid) {
            onGround = true;
            // The body is drawn to the ground only when it is not rising and nothing stands within
            // 0.4 ahead. With GroundStickyEffect 1 a 0.02 s frame moves it 2 cm at most.
            if (body && velocity.y <= 0.0f &&
                !Engine::Physics::Raycast(root.Position(), root.Forward(), 0.4f, GroundLayerMask,
                                          Engine::QueryTriggerInteraction::Ignore)) {
                body->SetPosition(
                    Engine::Vec3::MoveTowards(body->Position(), ground.point,
                                              Engine::Time::DeltaTime() * GroundStickyEffect));
                const Vector3 f = root.Forward();
                // Only the heading is kept, which sets a tilted body upright. A forward pointing
                // straight up or down leaves no heading, so the rotation is then left alone.
                const Vector3 heading = Engine::Vec3::Normalize(Vector3(f.x, 0.0f, f.z));
                if (heading != Engine::Vec3::Zero)
                    body->SetRotation(Engine::Quat::LookRotation(heading));
            }
            // On the ground it falls no further. Already so, it is only woken: switching its
            // gravity on and off again would work all its settings out twice for the same.
            if (body && body->UseGravity()) {
                body->SetUseGravity(false);
            } else if (body) {
                body->WakeUp();
            }
        }
    }
    // This reports only the change from air to ground. It has to run before ApplyVelocity, which
    // sets the vertical speed to 0 and would lose the landing speed.
    if (!wasOnGround && onGround && OnFallImpactCallback)
        OnFallImpactCallback(std::fabs(velocity.y));
}

void SmartHumanoidAnimationController::SetFriction() {
    Engine::Collider* c = mainCollider.Get();
    if (!c) return;
    const bool moving = Engine::Vec3::Magnitude(input.CamMove) > FLT_MIN;
    // High friction holds a standing body in place, on a slope for example. While it moves or is
    // in the air, friction would work against the velocity set here.
    c->SetSharedMaterial(onGround && !moving ? HighFrictionMaterial : ZeroFrictionMaterial);
}

void SmartHumanoidAnimationController::ApplyVelocity() {
    // On the ground, a wanted move leaves the horizontal velocity as it was read from the body,
    // and no wanted move clears it.
    if (onGround) {
        velocity.y = 0.0f;
        if (Engine::Vec3::Magnitude(input.CamMove) <= 0.0f) velocity.x = velocity.z = 0.0f;
        return;
    }
    const Vector3 air{input.CamMove.x * AirSpeed, velocity.y, input.CamMove.z * AirSpeed};
    // In the air the velocity only drifts towards the wanted one: at 0.02 s per frame it covers 2
    // * 0.02 = 4 percent of the difference. The vertical part is blended with itself and so stays
    // unchanged.
    velocity = Engine::Vec3::Lerp(velocity, air, AirControl * Engine::Time::DeltaTime());
    if (Engine::Rigidbody* body = rbody.Get()) {
        body->SetUseGravity(true);
        const Vector3 g = Engine::Physics::Gravity();
        // Normal gravity already acts on the body, so only the surplus is added; a multiplier of 1
        // adds nothing.
        body->AddForce(g * GravityMultiplier - g);
    }
}

void SmartHumanoidAnimationController::UpdateAnimator() {
    Engine::Animator& a = *controlledAnimator.Get();
    const float dt = Engine::Time::DeltaTime();
    const auto& state = input.AttackState;
    // In the air the animation must not move the body, because ApplyVelocity steers it there.
    a.ApplyRootMotion = onGround;
    a.SetBool(strafeHash, state.Aim);
    a.SetFloat(strafeDirHash, strafeAmount);
    a.SetFloat(forwardHash, forwardAmount, 0.1f, dt);
    a.SetBool(isMovingHash,
              std::fabs(strafeAmount) >= 0.1f || forwardAmount > 0.1f || forwardAmount < -0.1f);
    // The turn parameter keeps its last value while aiming.
    if (!state.Aim) a.SetFloat(turnHash, turnAmount, 0.1f, dt);
    a.SetBool(onGroundHash, onGround);
    a.Speed = AnimSpeedMultiplier;
    // Both attack flags are cleared on each call and set again below only if a melee attack is on,
    // so neither outlasts its attack.
    a.SetBool(doMeleeHash, false);
    if (isRobot) a.SetBool(doSmashHash, false);
    if (state.MeleeAttackState == MeleeAttackState::None) {
        a.SetInteger(rangedWeaponTypeHash, static_cast<int>(state.RangedWeaponType));
        a.SetBool(rangedWeaponShootHash, state.RangedAttackState == RangedAttackState::Shoot);
        a.SetBool(rangedWeaponRechargeHash, state.RangedAttackState == RangedAttackState::Recharge);
        return;
    }
    a.SetBool(doMeleeHash, true);
    // A robot smashes when neither the hero nor another robot is in front; otherwise it falls
    // through to the ordinary melee parameters.
    if (isRobot && SmashPrefab && !HasRobotInFront()) {
        a.SetBool(doSmashHash, true);
        return;
    }
    a.SetInteger(meleeHash, static_cast<int>(state.MeleeAttackState));
    a.SetInteger(meleeWeaponTypeHash, static_cast<int>(state.MeleeWeaponType));
}

bool SmartHumanoidAnimationController::HasRobotInFront() const {
    const Engine::Transform* root = rootTransform.Get();
    const Engine::Transform& from = root ? *root : GetTransform();
    const auto* targets = Game::Character::CharacterController::TargetManager::Instance();
    // Without a target manager the ray tests every layer.
    const Engine::LayerMask mask = targets ? targets->ShootingLayerMask : Engine::LayerMask::All();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(from.Position() + Engine::Vec3::Up * 3.0f, from.Forward(), hit,
                                  5.0f, mask))
        return false;
    const Engine::SceneObject& o = hit.collider->GetSceneObject();
    return o.CompareTag("Player") || o.CompareTag("Robot");
}

// Takes an explosion from the pool one unit ahead of the NPC and starts it with the damage and
// range set on the explosion itself. Without a prefab, a root or an Explosion component it does
// nothing.
void SmartHumanoidAnimationController::Smash(Game::Character::CharacterController::HitEntity* owner,
                                             const std::vector<Engine::SceneObject*>& ignored) {
    Engine::SceneObject* prefab = SmashPrefab.Get();
    const Engine::Transform* root = rootTransform.Get();
    if (!prefab || !root) return;
    Engine::SceneObject* o = PoolManager::Instance().GetFromPool(
        *prefab, root->Position() + root->Forward(), Engine::Quat::Identity);
    auto* blast = o ? o->GetComponent<Game::Weapons::Explosion>() : nullptr;
    if (!blast) return;
    blast->Init(owner, blast->MaxDamage, blast->ExplosionRange,
                Game::Weapons::Explosion::IgnoredObjects(ignored.data(), ignored.size()));
}

// ---------------------------------------------------------------------------------------------
// The animator's passes

void SmartHumanoidAnimationController::OnNpcAnimatorIK() {
    Engine::Animator* a = controlledAnimator.Get();
    if (!a) return;
    a->SetLookAtWeight(LookAtWeights.weight, LookAtWeights.bodyWeight, LookAtWeights.headWeight,
                       LookAtWeights.eyesWeight, LookAtWeights.clampWeight);
    // A look target replaces the point only for this pass: Move overwrites lookPos with the
    // input's own before the automatic turn reads it.
    if (const Engine::Transform* target = LookTarget.Get()) lookPos = target->Position();
    a->SetLookAtPosition(lookPos);
}

void SmartHumanoidAnimationController::OnNpcAnimatorMove() {
    Engine::Animator* a = controlledAnimator.Get();
    Engine::Rigidbody* body = rbody.Get();
    if (!a || !body || !rootTransform) return;
    body->SetRotation(rootTransform->Rotation() * a->DeltaRotation());
    const float dt = Engine::Time::DeltaTime();
    // The animation gives a distance per frame, so dividing by the frame time makes it a speed:
    // 0.03 m in 0.02 s is 1.5 m/s. A zero frame time would divide by zero, and in the air the
    // velocity from ApplyVelocity has to stand.
    if (onGround && dt > 0.0f) {
        Vector3 v = a->DeltaPosition() * MoveSpeedMultiplier / dt;
        v.y = 0.0f;
        body->SetVelocity(v);
    }
}

}  // namespace Game::Enemy
