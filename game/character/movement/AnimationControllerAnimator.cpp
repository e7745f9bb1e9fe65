// What the driver tells the animator: the parameters of each step in their fixed order, the
// look-at pass, the blows and the ground smash, and the vehicle animations.
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponController.h"
#include "game/combat/explosions/Explosion.h"
#include "game/core/pool/PoolManager.h"

namespace Game::Character::CharacterController {

namespace {
using Engine::Vector3;
namespace Vec3 = Engine::Vec3;

// Names are hashed once here, so the setters called every step pass plain integers instead of
// looking up strings.
int H(std::string_view name) {
    return Engine::Animator::StringToHash(name);
}
}  // namespace

// Must run before anything is sent to the animator, because the record starts with every hash at
// zero. The strings are the animator's own spelling and a few differ from the field names:
// GetInVehicle is "GetIn", ForceGetVehicle is "ForceGet".
void AnimationController::GenerateAnimatorHashes() {
    Hashes& h = hashes;
    h.Forward = H("Forward");
    h.Turn = H("Turn");
    h.Crouch = H("Crouch");
    h.OnGround = H("OnGround");
    h.Jump = H("Jump");
    h.JumpLeg = H("JumpLeg");
    h.Strafe = H("Strafe");
    h.StrafeDir = H("StrafeDir");
    h.Sprint = H("Sprint");
    h.Reset = H("Reset");
    h.Die = H("Die");
    h.ClimbLow = H("ClimbLow");
    h.ClimbMedium = H("ClimbMedium");
    h.ClimbHigh = H("ClimbHigh");
    h.DoMelee = H("DoMelee");
    h.Melee = H("Melee");
    h.MeleeWeaponType = H("MeleeWeaponType");
    h.MeleeWeaponAttackSpeed = H("MeleeWeaponAttackSpeed");
    h.RangedWeaponType = H("RangedWeaponType");
    h.RangedWeaponShoot = H("RangedWeaponShoot");
    h.RangedWeaponRecharge = H("RangedWeaponRecharge");
    h.GetInVehicle = H("GetIn");
    h.GetOutVehicle = H("GetOut");
    h.JumpOutVehicle = H("JumpOut");
    h.ForceGetVehicle = H("ForceGet");
    h.CharacterLeftFromVehicle = H("CharacterLeftFromVehicle");
    h.DeadInCar = H("DeadInCar");
    h.StartInCar = H("StartInCar");
    h.VehicleType = H("VehicleType");
    h.IsMoving = H("IsMoving");
    h.NearWall = H("NearWall");
    h.IsOnWater = H("IsOnWater");
    h.ShootRopeFly = H("ShootRopeFly");
    h.ShootRopeDrag = H("ShootRopeDrag");
    h.RopeFail = H("RopeFail");
    h.UseSuperheroLandings = H("UseSuperheroLandings");
    h.Flying = H("Flying");
    h.Gliding = H("Gliding");
    h.IsFlying = H("IsFlying");
    h.GroundedSpeedMultiplier = H("GroundedSpeedMultiplier");
    // Kept in a field of its own, apart from the record of parameter hashes.
    groundedStateHash = H("Grounded");
}

// Copies the state the step has left in the fields into the animator: locomotion first, then the
// one-shot triggers, then the attack. Before the animator is initialized nothing is sent, and a
// pending climbTrigger stays set for a later call.
void AnimationController::UpdateAnimator() {
    Engine::Animator* animator = MainAnimator.Get();
    if (!animator || !animator->IsInitialized()) return;
    Engine::Animator& a = *animator;
    const Hashes& h = hashes;
    const float dt = Engine::Time::DeltaTime();
    const bool swims = Swimming();
    const Player* p = player.Get();
    const bool transformer = p && p->IsTransformer;
    const AttackState* attack = input.AttackState;

    a.SetBool(h.Flying,
              ropeState == RopeShootState::FlyStarting || ropeState == RopeShootState::Flying);
    // Off in a plain jump or fall, where the velocity carries the body and the clip must not move
    // it as well.
    a.ApplyRootMotion = AnimOnGround || IsSuperFlying || swims;
    a.SetBool(h.NearWall, _hasWall);
    a.SetBool(h.Gliding, _gliding);
    a.SetBool(h.UseSuperheroLandings, useSuperheroLandings);
    // The record may be null, which counts as not aiming. The test is needed here because the
    // early return for a missing record comes further down.
    a.SetBool(h.Strafe, attack && attack->Aim);
    a.SetFloat(h.StrafeDir, strafeAmount);
    a.SetFloat(h.Forward, forwardAmount, 0.1f, dt);
    // A drowning robot car is no swimmer.
    a.SetBool(h.IsOnWater, swims && !(transformer && p->IsDrowning));
    a.SetBool(h.Sprint, input.sprint);
    a.SetBool(h.IsFlying, IsSuperFlying);
    if (transformer)
        a.SetFloat(h.GroundedSpeedMultiplier, p->IsDrowning ? advancedSettings.UnderWaterSpeedMult
                                                            : advancedSettings.DefaultSpeedMult);
    // Any strafe counts as moving, but forward has a dead band of 0.1 either way: 0.08 gives
    // false, -0.3 gives true. It tests the raw forwardAmount, not the damped value sent as
    // Forward.
    a.SetBool(h.IsMoving, strafeAmount != 0.0f || forwardAmount < -0.1f || forwardAmount > 0.1f);
    // While aiming, Turn and Crouch are not written and keep their last values.
    if (!isAiming) {
        a.SetFloat(h.Turn, static_cast<float>(turnAnimMult) * turnAmount, 0.1f, dt);
        a.SetBool(h.Crouch, animState == AnimState::Crouch);
    }
    // Each of the two triggers withdraws the other, so a stale one cannot fire later. With both
    // flags set, die is handled second and wins.
    if (input.reset) {
        a.SetTrigger(h.Reset);
        a.ResetTrigger(h.Die);
    }
    if (input.die) {
        a.SetTrigger(h.Die);
        a.ResetTrigger(h.Reset);
    }
    a.SetBool(h.OnGround, AnimOnGround);
    // Jump carries the vertical speed, not a flag: positive rising, negative falling. On the
    // ground and in water the last value stays.
    if (!AnimOnGround && !swims) a.SetFloat(h.Jump, velocity.y);
    // The flag is consumed here, so one climb sets its trigger once even though this runs every
    // step.
    if (climbTrigger) {
        a.SetTrigger(climbTriggerHash);
        climbTrigger = false;
    }
    // Which leg leads in the run cycle, for the take-off.
    const float cycle = a.GetCurrentAnimatorStateInfo(BaseLayer).normalizedTime +
                        advancedSettings.runCycleLegOffset;
    // The whole part of normalizedTime counts finished loops, and floor strips it. With the
    // default offset of 0.2, a time of 3.1 gives phase 0.3 and a positive JumpLeg; 3.45 gives 0.65
    // and a negative one.
    const float phase = cycle - std::floor(cycle);
    // Written on the ground and left alone in the air, so the leg chosen at take-off holds through
    // the jump. Scaling by forwardAmount makes it 0 for a standing body.
    if (AnimOnGround) a.SetFloat(h.JumpLeg, (phase < half ? 1.0f : -1.0f) * forwardAmount);
    if (animSpeedMultiplier >= 1.0f && !(input.camMove == Vec3::Zero))
        a.Speed = AnimOnGround && !IsSuperFlying ? animSpeedMultiplier : 1.0f;

    // Defaults of the step, which the smash branch below overrides. They must come before the
    // return for a missing record, or a smash begun earlier would stay on.
    useIKLook = true;
    a.SetBool("DoSmash", false);
    if (!attack) return;
    TargetManager* aiming = TargetManager::Instance();
    // After a blow, the first idle call clears DoMelee and the next ones bring the crosshair back.
    if (attack->MeleeAttackState == MeleeAttackState::None) {
        if (meleePerformed) {
            a.SetBool(h.DoMelee, false);
            meleePerformed = false;
        } else if (aiming) {
            aiming->HideCrosshair = false;
        }
    } else {
        // A body without a smash effect strikes normally. One with it does so when a target stands
        // in front, and otherwise smashes the ground. The order of the test spares bodies without
        // the effect the raycast.
        if (!SmashPrefab || HasRobotInFront()) {
            a.SetBool(h.DoMelee, true);
            meleePerformed = true;
            a.SetFloat(h.MeleeWeaponAttackSpeed, meleeWeaponAttackSpeedMultipler);
            // The enumerators' numeric values are what the animator sees, so renumbering the enum
            // changes which blow it picks.
            a.SetInteger(h.Melee, static_cast<int>(attack->MeleeAttackState));
            a.SetInteger(h.MeleeWeaponType, static_cast<int>(attack->MeleeWeaponType));
        } else {
            a.SetBool(h.DoMelee, false);
            a.SetBool("DoSmash", true);
            // OnAnimatorIK reads this and leaves the look-at alone during the smash.
            useIKLook = false;
        }
        if (aiming) aiming->HideCrosshair = true;
    }
    const auto ranged = attack->RangedAttackState;
    a.SetBool(h.RangedWeaponShoot, ranged == RangedAttackState::Shoot);
    a.SetInteger(h.RangedWeaponType, static_cast<int>(attack->RangedWeaponType));
    a.SetBool(h.RangedWeaponRecharge, ranged == RangedAttackState::Recharge);
}

// Works from the Input of the last step: it picks a set of weights and an aim offset, then places
// the look point.
void AnimationController::OnAnimatorIK(int) {
    Engine::Animator* animator = MainAnimator.Get();
    if (!animator || !useIKLook) return;
    Engine::Vector2 offset{0.0f};
    const LookAtWeights* w = &advancedSettings.IdlelookAtWeights;
    // Being ready to attack is enough for the aim weights, even without Aim.
    if (const AttackState* attack = input.AttackState;
        attack && (attack->Aim || attack->CanAttack)) {
        const Game::Weapons::WeaponController* weapons = weaponController.Get();
        const Game::Weapons::Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
        if (weapon) offset = weapon->AimOffset;
        if (IsSuperFlying) {
            w = &advancedSettings.FlyAimlookAtWeights;
            if (weapon && weapon->Type == Game::Weapons::WeaponTypes::Rifle)
                offset += advancedSettings.FlyAimCorrection;
        } else {
            w = &advancedSettings.AimlookAtWeights;
        }
    }
    animator->SetLookAtWeight(w->weight, w->bodyWeight, w->headWeight, w->eyesWeight,
                              w->clampWeight);
    // Stored in the field, not in a local, so the last position remains when the target goes away.
    if (const Engine::Transform* target = lookTarget.Get()) lookPos = target->Position();
    const Engine::Transform& t = GetTransform();
    // Scaling by the distance keeps the offset at about the same angle: 0.1 shifts the point 1 m
    // at 10 m and 5 m at 50 m.
    const float d = Vec3::Distance(lookPos, t.Position());
    animator->SetLookAtPosition(lookPos + t.Right() * (offset.x * d) + Vec3::Up * (offset.y * d));
}

// ---------------------------------------------------------------------------------------------
// Actions

void AnimationController::Smash() {
    Engine::SceneObject* prefab = SmashPrefab.Get();
    if (!prefab) return;
    const Engine::Transform& t = GetTransform();
    // The offset follows the body's own axes, so the default (0, 0, 1) lands one unit ahead
    // whichever way it faces.
    const Vector3 at = t.Position() + t.Right() * SmashOffset.x + t.Up() * SmashOffset.y +
                       t.Forward() * SmashOffset.z;
    Engine::SceneObject* taken = PoolManager::Instance().GetFromPool(*prefab, at, t.Rotation());
    auto* explosion = taken ? taken->GetComponent<Game::Weapons::Explosion>() : nullptr;
    if (!explosion) return;
    // The smash spares the body that strikes it.
    Engine::SceneObject* const ignored[] = {&GetSceneObject()};
    explosion->Init(GetComponent<Human>(), ignored);
}

// A single ray decides: if it hits something untagged, such as a wall, the answer is false.
bool AnimationController::HasRobotInFront() const {
    const TargetManager* aiming = TargetManager::Instance();
    const int32_t mask = aiming ? static_cast<int32_t>(aiming->ShootingLayerMask)
                                : Engine::Physics::DefaultRaycastLayers;
    const Engine::Transform& t = GetTransform();
    float raise = 0.0f;
    // Just the length of the vector is used, as a height: (0.9, 1.2, 0) raises the ray by 1.5.
    if (const HitEntity* entity = GetComponent<HitEntity>())
        raise = Vec3::Magnitude(entity->NPCShootVectorOffset());
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(t.Position() + Vec3::Up * raise, t.Forward(), hit, 4.0f, mask))
        return false;
    const Engine::SceneObject& other = hit.collider->GetSceneObject();
    return other.CompareTag("Player") || other.CompareTag("Robot");
}

// ---------------------------------------------------------------------------------------------
// Vehicles

void AnimationController::SetGetInTrigger(int vehicleType) {
    Engine::Animator* animator = MainAnimator.Get();
    if (!animator || !animator->IsInitialized()) return;
    animator->SetTrigger(hashes.GetInVehicle);
    animator->SetInteger(hashes.VehicleType, vehicleType);
}

// VehicleType serves both directions, with exits shifted by 100: type 3 is sent as 3 getting in
// and 103 getting out. The delayed ExitAnimEnd is scheduled for exits alone.
void AnimationController::GetInOutVehicle(int vehicleType, bool isGettingIn, bool force,
                                          bool isLeft, bool jump, bool jumpInAir) {
    Engine::Animator* animator = MainAnimator.Get();
    if (!animator || !animator->IsInitialized()) return;
    Engine::Animator& a = *animator;
    const Hashes& h = hashes;
    a.SetBool(h.CharacterLeftFromVehicle, isLeft);
    a.SetBool(h.JumpOutVehicle, jump);
    if (isGettingIn) {
        a.SetInteger(h.VehicleType, vehicleType);
        a.SetTrigger(h.GetInVehicle);
        a.SetBool(h.ForceGetVehicle, force);
    } else {
        a.SetInteger(h.VehicleType, vehicleType + 100);
        a.SetTrigger(h.GetOutVehicle);
        // Jumping out leaves ForceGetVehicle as it was. In the air OnGround is cleared at once,
        // without waiting for the next UpdateAnimator.
        if (!jump)
            a.SetBool(h.ForceGetVehicle, force);
        else if (jumpInAir)
            a.SetBool(h.OnGround, false);
    }
    // One step is the fallback when no clip is playing. A 2 s clip gives 1.4 s.
    float delay = Engine::Time::DeltaTime();
    const auto clips = a.GetCurrentAnimatorClipInfo(BaseLayer);
    if (!clips.empty() && clips.front().clip)
        delay = clips.front().clip->Length * ExitTimeMultipler;
    if (!isGettingIn && GetSceneObject().ActiveInHierarchy()) {
        // Must be set by the time the delayed call runs, as ExitAnimEnd does nothing without it.
        isGetinOutState = true;
        ExitAnimEndDelay(delay);
    }
}

// Takes the plain vehicle type, without the shift of an exit, and always schedules ExitAnimEnd to
// close the state it opens.
void AnimationController::StartInCar(int vehicleType, bool force, bool driverDead) {
    Engine::Animator* animator = MainAnimator.Get();
    if (!animator || !animator->IsInitialized()) return;
    Engine::Animator& a = *animator;
    a.SetInteger(hashes.VehicleType, vehicleType);
    a.SetBool(hashes.ForceGetVehicle, force);
    a.SetBool(hashes.DeadInCar, driverDead);
    a.SetTrigger(hashes.StartInCar);
    isGetinOutState = true;
    float delay = Engine::Time::DeltaTime();
    const auto clips = a.GetCurrentAnimatorClipInfo(BaseLayer);
    if (!clips.empty() && clips.front().clip)
        delay = clips.front().clip->Length * ExitTimeMultipler;
    ExitAnimEndDelay(delay);
}

void AnimationController::ExitAnimStart() {
    // When the state is already open, the player component is left as it is.
    if (isGetinOutState) return;
    if (Player* p = GetComponent<Player>()) p->SetEnabled(false);
    isGetinOutState = true;
}

void AnimationController::ExitAnimEnd() {
    Player* p = player.Get();
    // The first call to finish clears the state, so a repeated or late one changes nothing.
    if (!isGetinOutState || !p) return;
    p->SetEnabled(true);
    if (Engine::Collider* c = coll.Get()) c->SetEnabled(true);
    p->ShowWeapon();
    // A transformer keeps its parent.
    if (!p->IsTransformer) p->GetTransform().SetParent(nullptr, true);
    p->ResetRotation();
    isGetinOutState = false;
}

void AnimationController::ExitAnimEndDelay(float delay) {
    // The operation goes by its name as a string, so a rename must be repeated here. ExitAnimEnd
    // tests its conditions when it runs, not when it is scheduled.
    Invoke("ExitAnimEnd", delay);
}

void AnimationController::NotAnimatedGetInOutVehicle(bool on, Engine::SceneObject* hidedObject) {
    // The sense is inverted: on hides the object, off shows it. Null is accepted.
    if (hidedObject) hidedObject->SetActive(!on);
}

}  // namespace Game::Character::CharacterController
