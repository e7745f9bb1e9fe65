/*
 * Poses four arm bones, the spine and the chest from a single number, the handlebar's signed share
 * of its lock. Update picks the side by the sign and the blend by the size. Record and Show work
 * on the same stored poses, one reading them from the bones and the other writing them back. The
 * bones come from SetArms and SetSpine, and a missing one is skipped throughout.
 */
#include "game/vehicles/bikes/MotorcicleHandsPositionController.h"

namespace Game::Vehicle {

namespace Quat = Engine::Quat;
namespace Mathf = Engine::Mathf;
using Engine::Vector3;

namespace {

bool AllZero(const Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

void Blend(Engine::Transform* bone, const Vector3& from, const Vector3& to, float t) {
    // Exactly zero angles in the starting pose stand for one that was not recorded, and the bone
    // then keeps its current rotation.
    if (!bone || AllZero(from)) return;
    bone->SetLocalRotation(Quat::Slerp(Quat::Euler(from), Quat::Euler(to), t));
}

}  // namespace

// The cached quaternion is dropped only by Set. Writing the public rotation directly after the
// first use would leave the old one in force.
const Engine::Quaternion& MotorcicleHandsPositionController::BoneState::QRotation() const {
    if (!quaternion) quaternion = Quat::Euler(rotation);
    return *quaternion;
}

float MotorcicleHandsPositionController::SteeringShare() const {
    const Engine::Transform* wheel = SteeringWheel.Get();
    if (!wheel || MaxSteeringAngle == 0.0f) return 0.0f;
    // Euler angles may come back as 0..360, so DeltaAngle wraps them around zero: 340 becomes -20,
    // which with a middle of 0 and a lock of 40 is a share of -0.5.
    const float z = Mathf::DeltaAngle(0.0f, Quat::EulerAngles(wheel->LocalRotation()).z);
    return Mathf::Clamp((z - ZeroSteeringAngle) / MaxSteeringAngle, -1.0f, 1.0f);
}

void MotorcicleHandsPositionController::Update() {
    const float s = SteeringShare();
    // A share of -0.5 blends halfway to the left pose. At 0 the side does not matter, since the
    // blend stays on the middle pose.
    const float t = s < 0.0f ? -s : s;
    for (BoneHandler* b : Bones()) {
        Engine::Transform* bone = b->bone.Get();
        if (!bone) continue;
        const BoneState& side = s >= 0.0f ? b->TurnRightState : b->TurnLeftState;
        bone->SetLocalRotation(Quat::Slerp(b->MiddleState.QRotation(), side.QRotation(), t));
        b->curState.Set(Quat::EulerAngles(bone->LocalRotation()));
    }
    // Spine and chest have one full-lock pose for both sides, so only the size of the share counts
    // here.
    Blend(spine.spineTransform.Get(), spine.zeroSpinePosition, spine.maxSpinePosition, t);
    Blend(spine.chestTransform.Get(), spine.zeroChestPosition, spine.maxChestPosition, t);
}

// Stores the local angles of the bones as they stand now. Arms keep right and left apart, but both
// write the same spine and chest maximum, so the side recorded last decides it.
void MotorcicleHandsPositionController::Record(Pose pose) {
    for (BoneHandler* b : Bones()) {
        const Engine::Transform* bone = b->bone.Get();
        if (!bone) continue;
        BoneState& state = pose == Pose::Middle  ? b->MiddleState
                           : pose == Pose::Right ? b->TurnRightState
                                                 : b->TurnLeftState;
        state.Set(Quat::EulerAngles(bone->LocalRotation()));
    }
    const Engine::Transform* s = spine.spineTransform.Get();
    const Engine::Transform* c = spine.chestTransform.Get();
    Vector3& spineAngles = pose == Pose::Middle ? spine.zeroSpinePosition : spine.maxSpinePosition;
    Vector3& chestAngles = pose == Pose::Middle ? spine.zeroChestPosition : spine.maxChestPosition;
    // A missing bone leaves its stored angles untouched.
    if (s) spineAngles = Quat::EulerAngles(s->LocalRotation());
    if (c) chestAngles = Quat::EulerAngles(c->LocalRotation());
}

void MotorcicleHandsPositionController::Show(Pose pose) {
    for (BoneHandler* b : Bones()) {
        Engine::Transform* bone = b->bone.Get();
        if (!bone) continue;
        const BoneState& state = pose == Pose::Middle  ? b->MiddleState
                                 : pose == Pose::Right ? b->TurnRightState
                                                       : b->TurnLeftState;
        bone->SetLocalRotation(state.QRotation());
    }
    if (Engine::Transform* wheel = SteeringWheel.Get()) {
        // Matches SteeringShare: with a middle of 0 and a lock of 40, right is 40 and reads back
        // as 1, left is -40 and reads back as -1. Update therefore arrives at the same arm pose.
        const float angle = pose == Pose::Middle  ? ZeroSteeringAngle
                            : pose == Pose::Right ? ZeroSteeringAngle + MaxSteeringAngle
                                                  : ZeroSteeringAngle - MaxSteeringAngle;
        // Only z is replaced, so the tilt of the handlebar's mounting survives.
        const Vector3 e = Quat::EulerAngles(wheel->LocalRotation());
        wheel->SetLocalRotation(Quat::Euler(e.x, e.y, angle));
    }
    const bool middle = pose == Pose::Middle;
    if (Engine::Transform* s = spine.spineTransform.Get())
        s->SetLocalRotation(Quat::Euler(middle ? spine.zeroSpinePosition : spine.maxSpinePosition));
    if (Engine::Transform* c = spine.chestTransform.Get())
        c->SetLocalRotation(Quat::Euler(middle ? spine.zeroChestPosition : spine.maxChestPosition));
}

void MotorcicleHandsPositionController::SetMiddlePosition() {
    Record(Pose::Middle);
}
void MotorcicleHandsPositionController::SetRightPosition() {
    Record(Pose::Right);
}
void MotorcicleHandsPositionController::SetLeftPosition() {
    Record(Pose::Left);
}
void MotorcicleHandsPositionController::SetCharacterMiddlePosition() {
    Show(Pose::Middle);
}
void MotorcicleHandsPositionController::SetCharacterRightPosition() {
    Show(Pose::Right);
}
void MotorcicleHandsPositionController::SetCharacterLeftPosition() {
    Show(Pose::Left);
}

// Changes the bones only; the recorded poses stay and apply to whichever rider is bound.
void MotorcicleHandsPositionController::SetArms(Engine::Transform* leftUpper,
                                                Engine::Transform* leftFore,
                                                Engine::Transform* rightUpper,
                                                Engine::Transform* rightFore) {
    LeftArm.Upperarm.bone = leftUpper;
    LeftArm.Forearm.bone = leftFore;
    RightArm.Upperarm.bone = rightUpper;
    RightArm.Forearm.bone = rightFore;
}

void MotorcicleHandsPositionController::SetSpine(Engine::Transform* spineBone,
                                                 Engine::Transform* chestBone) {
    spine.spineTransform = spineBone;
    spine.chestTransform = chestBone;
}

}  // namespace Game::Vehicle
