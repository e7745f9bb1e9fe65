// Look-at and two-bone limb solving on the humanoid skeleton, after the pose is written.
#include <cmath>

#include "engine/animation/AnimatorRuntime.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

float SafeAcos(float v) {
    return std::acos(Mathf::Clamp(v, -1.0f, 1.0f));
}

// Bends upper-mid-end so that end reaches target (or as near as the limb's length allows).
// The bend stays in the plane of the current pose; with a hint the limb then turns about the
// line to its end until the middle joint faces the hint.
void SolveLimb(Transform& upper, Transform& mid, Transform& end, const Vector3& target,
               const Vector3* hint) {
    const Vector3 a = upper.Position(), b = mid.Position(), c = end.Position();
    const float lab = Vec3::Distance(a, b), lcb = Vec3::Distance(b, c);
    if (lab < 1e-4f || lcb < 1e-4f) return;
    const float eps = 1e-3f;
    const float lat = Mathf::Clamp(Vec3::Distance(a, target), eps, lab + lcb - eps);

    Vector3 ac = Vec3::Normalize(c - a), ab = Vec3::Normalize(b - a);
    Vector3 at = Vec3::Normalize(target - a);
    if (at == Vec3::Zero) return;
    // Angles now and wanted (law of cosines): at the root between the limb line and the
    // upper bone, and at the joint between the two bones.
    float acAb0 = SafeAcos(Vec3::Dot(ac, ab));
    float baBc0 = SafeAcos(Vec3::Dot(Vec3::Normalize(a - b), Vec3::Normalize(c - b)));
    float acAt0 = SafeAcos(Vec3::Dot(ac, at));
    float acAb1 = SafeAcos((lcb * lcb - lab * lab - lat * lat) / (-2.0f * lab * lat));
    float baBc1 = SafeAcos((lat * lat - lab * lab - lcb * lcb) / (-2.0f * lab * lcb));

    Vector3 axis0 = Vec3::Normalize(Vec3::Cross(c - a, b - a));
    // A straight limb has no bend plane of its own: bend about the limb's sideways axis.
    if (axis0 == Vec3::Zero) axis0 = Vec3::Normalize(upper.Rotation() * Vec3::Right);
    Vector3 axis1 = Vec3::Normalize(Vec3::Cross(c - a, target - a));

    // Bending keeps the root-to-end line; turning the root then lays that line on the target.
    const Quaternion aWorld = upper.Rotation(), bWorld = mid.Rotation();
    Quaternion bendRoot = glm::angleAxis(acAb1 - acAb0, glm::inverse(aWorld) * axis0);
    Quaternion bendJoint = glm::angleAxis(baBc1 - baBc0, glm::inverse(bWorld) * axis0);
    Quaternion aim =
        axis1 == Vec3::Zero ? Quat::Identity : glm::angleAxis(acAt0, glm::inverse(aWorld) * axis1);
    upper.SetLocalRotation(upper.LocalRotation() * (aim * bendRoot));
    mid.SetLocalRotation(mid.LocalRotation() * bendJoint);
    if (hint) {
        Vector3 line = Vec3::Normalize(end.Position() - a);
        Vector3 from = Vec3::ProjectOnPlane(mid.Position() - a, line);
        Vector3 to = Vec3::ProjectOnPlane(*hint - a, line);
        if (Vec3::SqrMagnitude(from) > 1e-8f && Vec3::SqrMagnitude(to) > 1e-8f)
            upper.SetRotation(Quat::FromToRotation(from, to) * upper.Rotation());
    }
}

struct Limb {
    AvatarIKGoal goal;
    AvatarIKHint hint;
    HumanBodyBones upper, mid, end;
};

constexpr Limb Limbs[] = {
    {AvatarIKGoal::LeftFoot, AvatarIKHint::LeftKnee, HumanBodyBones::LeftUpperLeg,
     HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
    {AvatarIKGoal::RightFoot, AvatarIKHint::RightKnee, HumanBodyBones::RightUpperLeg,
     HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
    {AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow, HumanBodyBones::LeftUpperArm,
     HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
    {AvatarIKGoal::RightHand, AvatarIKHint::RightElbow, HumanBodyBones::RightUpperArm,
     HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand},
};

// Turns the bone about its own position so that `from` (a world direction it carries) moves
// towards `to` by the fraction.
void Turn(Transform& bone, const Vector3& from, const Vector3& to, float fraction) {
    if (fraction <= 0.0f) return;
    Quaternion delta = Quat::Slerp(Quat::Identity, Quat::FromToRotation(from, to), fraction);
    bone.SetRotation(delta * bone.Rotation());
}

void SolveLookAt(Animator& a, const Animator::Runtime::LookAt& look) {
    Transform* head = a.GetBoneTransform(HumanBodyBones::Head);
    if (!head || look.weight <= 0.0f) return;
    // Clamp 0 lets the look turn all the way round, 1 not at all.
    const float maxAngle = 180.0f * (1.0f - look.clamp);
    auto clamped = [&](const Vector3& forward, const Vector3& wanted) {
        float angle = Vec3::Angle(forward, wanted);
        if (angle <= maxAngle) return wanted;
        // Straight behind has no side to turn to: turn about up.
        Vector3 axis = Vec3::Normalize(Vec3::Cross(forward, wanted));
        if (axis == Vec3::Zero) axis = Vec3::Up;
        return Quat::AngleAxis(maxAngle, axis) * forward;
    };
    // The look is limited relative to where the body faces.
    const Vector3 facing = a.GetTransform().Forward();
    auto wanted = [&] {
        return clamped(facing, Vec3::Normalize(look.position - head->Position()));
    };
    // The body takes its share first (spine, then chest), the head the rest.
    for (HumanBodyBones b : {HumanBodyBones::Spine, HumanBodyBones::Chest}) {
        Transform* bone = a.GetBoneTransform(b);
        if (bone && look.body > 0.0f)
            Turn(*bone, head->Forward(), wanted(), look.weight * look.body * 0.5f);
    }
    Turn(*head, head->Forward(), wanted(), look.weight * look.head);
}

}  // namespace

void SolveHumanoidIK(Animator& animator, Animator::Runtime& rt) {
    SolveLookAt(animator, rt.look);
    for (const Limb& limb : Limbs) {
        const auto& goal = rt.goals[static_cast<int>(limb.goal)];
        if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) continue;
        Transform* upper = animator.GetBoneTransform(limb.upper);
        Transform* mid = animator.GetBoneTransform(limb.mid);
        Transform* end = animator.GetBoneTransform(limb.end);
        if (!upper || !mid || !end) continue;
        if (goal.positionWeight > 0.0f) {
            const auto& h = rt.hints[static_cast<int>(limb.hint)];
            Vector3 hint = Vec3::Lerp(mid->Position(), h.position, h.weight);
            Vector3 target = Vec3::Lerp(end->Position(), goal.position, goal.positionWeight);
            SolveLimb(*upper, *mid, *end, target, h.weight > 0.0f ? &hint : nullptr);
        }
        if (goal.rotationWeight > 0.0f)
            end->SetRotation(Quat::Slerp(end->Rotation(), goal.rotation, goal.rotationWeight));
    }
}

}  // namespace Engine
