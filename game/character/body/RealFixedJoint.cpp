/*
 * Solves a shoulder, elbow and hand triangle after animation and blends the result into the pose.
 * Start creates two helper nodes and measures the bones; LateUpdate saves the animated rotations,
 * aims the upper arm, opens it by the triangle's angle, aims the forearm, then blends. The order
 * matters, because turning the upper arm moves the forearm and hand that hang on it.
 */
#include "game/character/body/RealFixedJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Template.h"

namespace Game::GlobalComponent {

void RealFixedJoint::Start() {
    Engine::SceneObject* start = Engine::SceneObject::Create("JointStart");
    Engine::SceneObject* end = Engine::SceneObject::Create("JointEnd");
    end->GetTransform().SetParent(&start->GetTransform());
    armIK = start;
    armRotation = end;
    // Forearm and Hand must be assigned before this runs: lengths are measured only once, and
    // would stay zero for bones set later.
    const Engine::Transform* forearm = Forearm.Get();
    const Engine::Transform* hand = Hand.Get();
    if (forearm)
        upperArmLength = Engine::Vec3::Distance(GetTransform().Position(), forearm->Position());
    if (forearm && hand)
        forearmLength = Engine::Vec3::Distance(forearm->Position(), hand->Position());
    armLength = upperArmLength + forearmLength;
}

void RealFixedJoint::OnDestroy() {
    Engine::Destroy(armIK.Get());
}

// The helper parent first looks along the bone's present line, then its child copies the bone's
// pose. Turning the parent to the new point carries the child along, and the bone takes over the
// child's rotation. Copying the pose before the first look would lose the bone's own offset from
// that line.
void RealFixedJoint::Aim(Engine::Transform& bone, const Engine::Vector3& towards,
                         const Engine::Vector3& to) {
    Engine::Transform& ik = armIK->GetTransform();
    Engine::Transform& rotation = armRotation->GetTransform();
    ik.SetPosition(bone.Position());
    ik.LookAt(towards);
    rotation.SetPositionAndRotation(bone.Position(), bone.Rotation());
    ik.LookAt(to);
    bone.SetRotation(rotation.Rotation());
}

void RealFixedJoint::LateUpdate() {
    Engine::Transform* forearm = Forearm.Get();
    Engine::Transform* hand = Hand.Get();
    const Engine::Transform* target = Target.Get();
    if (!forearm || !hand || !target || !armIK || !armRotation) return;
    Engine::Transform& shoulder = GetTransform();
    Engine::Transform* root = RooTransform.Get();

    const Engine::Quaternion shoulderAnimated = shoulder.Rotation();
    const Engine::Quaternion forearmAnimated = forearm->Rotation();
    const Engine::Quaternion rootKept = root ? root->Rotation() : Engine::Quat::Identity;
    if (root) root->SetRotation(Engine::Quat::Euler(OfsetRotation));

    const Engine::Vector3 goal = target->Position();
    Aim(shoulder, forearm->Position(), goal);
    // Kept 0.1 short of full reach, so a distant target still leaves the elbow bent. With both
    // bones 0.3 long and a target 0.9 away, d is 0.5, the cosine is 0.25 / 0.3 and the angle about
    // 33.6 degrees.
    const float d = std::min(Engine::Vec3::Distance(shoulder.Position(), goal), armLength - 0.1f);
    const float angle =
        std::acos((d * d + upperArmLength * upperArmLength - forearmLength * forearmLength) /
                  (2.0f * d * upperArmLength)) *
        Engine::Mathf::Rad2Deg;
    // No triangle fits (a target on the shoulder): the root stays neutral, as it was left.
    if (std::isnan(angle)) return;
    // Swings the elbow off the straight line to the target, so that the forearm can close the
    // triangle.
    shoulder.RotateAround(shoulder.Position(), shoulder.Forward(), -angle);
    Aim(*forearm, hand->Position(), goal);
    // The axis runs through shoulder and target, so the twist moves the elbow round while a hand
    // on that line stays there.
    shoulder.RotateAround(shoulder.Position(), Engine::Vec3::Normalize(goal - shoulder.Position()),
                          elbowAngle);

    const float t = Engine::Mathf::Clamp01(Transition);
    // The forearm hangs on the shoulder: its solved world pose is read before the shoulder
    // moves back.
    const Engine::Quaternion forearmSolved = forearm->Rotation();
    shoulder.SetRotation(Engine::Quat::Slerp(shoulderAnimated, shoulder.Rotation(), t));
    forearm->SetRotation(Engine::Quat::Slerp(forearmAnimated, forearmSolved, t));
    // Added after the blend, so the offsets apply in full even when Transition is 0.
    if (ForearmOfsetRotation != Engine::Vec3::Zero)
        forearm->SetEulerAngles(forearm->EulerAngles() + ForearmOfsetRotation);
    if (HandOfsetRotation != Engine::Vec3::Zero)
        shoulder.SetEulerAngles(shoulder.EulerAngles() + HandOfsetRotation);
    if (root) root->SetRotation(rootKept);
}

}  // namespace Game::GlobalComponent
