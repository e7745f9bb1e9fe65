/*
 * Builds animation clips out of functions of time rather than recorded data. A maker creates an
 * AnimationClip and adds tracks whose functions divide the clip time by the length, so that poses
 * are written over 0..1. Gait shapes sine waves through Make and AddBob, while Keyed and Lying
 * ease between listed poses. Bends made by Legs and Arms are joined with + and fill the keys that
 * Keyed takes. The track functions own copies of what they read, so they stay valid after the
 * maker has returned.
 */
#include "engine/animation/HumanoidPoses.h"

#include <algorithm>

namespace Engine::HumanoidPoses {

// Each track converts seconds to normalised time itself, which is why length is copied into the
// function and must not be zero. Time is not clamped here: past the end of the clip the pose
// function sees u above 1.
std::shared_ptr<AnimationClip> Make(const char* name, float length, bool loop,
                                    std::initializer_list<std::pair<B, Pose>> bones) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    // A structured binding can't be captured by every compiler (clang 14 refuses it).
    for (const auto& entry : bones)
        clip->AddBoneRotation(entry.first,
                              [pose = entry.second, length](float t) { return pose(t / length); });
    return clip;
}

void AddHipsOffset(AnimationClip& clip, std::function<Vector3(float u)> offset) {
    ClipTrack& t = clip.Tracks.emplace_back();
    t.bone = B::Hips;
    t.property = AnimatedProperty::LocalPosition;
    // The offset is added to the hips' default position when the clip is sampled. Without this
    // flag the hips would be set to the bare offset, near their parent's origin.
    t.relative = true;
    const float length = clip.Length;
    t.function = [offset = std::move(offset), length](float time) { return offset(time / length); };
}

void AddBob(AnimationClip& clip, float height) {
    // Two full cosine waves per cycle: the hips are highest at u = 0 and 0.5, when the gait's legs
    // pass each other, and lowest at 0.25 and 0.75, when the stride is widest.
    AddHipsOffset(clip,
                  [height](float u) { return Vector3(0, height * std::cos(2.0f * TwoPi * u), 0); });
}

std::shared_ptr<AnimationClip> Gait(const char* name, float length, const GaitShape& g) {
    // Backwards, the cycle runs the other way round: the foot in front pushes off.
    const float dir = g.speed < 0.0f ? -1.0f : 1.0f;
    // The left knee peaks where its thigh passes the middle. With the default shape, u = 0 gives
    // thigh 0 and knee 5 + 35 = 40 degrees, and u = 0.25 gives thigh -25 and knee 5. The right leg
    // runs half a cycle later. The head turns against the spine by the same 6 degrees, so it keeps
    // looking ahead.
    auto clip = Make(
        name, length, true,
        {{B::LeftUpperLeg, [=](float u) { return Vector3(-g.legSwing * Wave(dir * u), 0, 0); }},
         {B::RightUpperLeg, [=](float u) { return Vector3(g.legSwing * Wave(dir * u), 0, 0); }},
         {B::LeftLowerLeg,
          [=](float u) { return Vector3(5 + g.kneeBend * HalfWave(dir * u, 0.25f), 0, 0); }},
         {B::RightLowerLeg,
          [=](float u) { return Vector3(5 + g.kneeBend * HalfWave(dir * u, 0.75f), 0, 0); }},
         {B::LeftUpperArm, [=](float u) { return Vector3(g.armSwing * Wave(dir * u), 0, -6); }},
         {B::RightUpperArm, [=](float u) { return Vector3(-g.armSwing * Wave(dir * u), 0, 6); }},
         {B::LeftLowerArm, [=](float) { return Vector3(-15 - g.armSwing * 0.5f, 0, 0); }},
         {B::RightLowerArm, [=](float) { return Vector3(-15 - g.armSwing * 0.5f, 0, 0); }},
         {B::Spine, [=](float u) { return Vector3(g.lean, 6 * Wave(u), 0); }},
         {B::Head, [=](float u) { return Vector3(-g.lean * 0.5f, -6 * Wave(u), 0); }}});
    // The bob grows with the stride: 2 cm either way at a swing of 25 degrees, 4 cm at 50.
    AddBob(*clip, 0.02f * g.legSwing / 25.0f);
    clip->RootVelocity = {0, 0, g.speed};
    return clip;
}

namespace {
// Reflects a bend across the body's middle plane: a turn about the sideways x axis is the same on
// both sides, turns about y and z change direction.
Vector3 Mirrored(const Vector3& v) {
    return {v.x, -v.y, -v.z};
}
}  // namespace

// Shin and foot are listed even when left at their default arguments, so on the right of a + they
// replace bends given earlier for those bones.
Bends Legs(const Vector3& thigh, const Vector3& shin, const Vector3& foot) {
    return {{B::LeftUpperLeg, thigh}, {B::RightUpperLeg, Mirrored(thigh)},
            {B::LeftLowerLeg, shin},  {B::RightLowerLeg, Mirrored(shin)},
            {B::LeftFoot, foot},      {B::RightFoot, Mirrored(foot)}};
}

Bends Arms(const Vector3& upper, const Vector3& lower) {
    return {{B::LeftUpperArm, upper},
            {B::RightUpperArm, Mirrored(upper)},
            {B::LeftLowerArm, lower},
            {B::RightLowerArm, Mirrored(lower)}};
}

// Bends are replaced, not summed: Arms(x) + Bends{{B::LeftUpperArm, y}} keeps three bends of x and
// swaps the fourth for y. The left operand is taken by value, so the caller's list stays as it
// was.
Bends operator+(Bends a, const Bends& b) {
    // A bone named again takes the later bend.
    for (const auto& [bone, bend] : b) {
        // Named apart: clang before 16 can't capture a structured binding in a lambda.
        const B named = bone;
        auto it =
            std::find_if(a.begin(), a.end(), [named](const auto& p) { return p.first == named; });
        if (it != a.end())
            it->second = bend;
        else
            a.emplace_back(bone, bend);
    }
    return a;
}

namespace {

// One bone's (or the hips') values at the key times, eased between.
struct Curve {
    // Key times in ascending order, one for each entry of value; At needs at least one.
    std::vector<float> u;
    std::vector<Vector3> value;
    Vector3 At(float t) const {
        if (t <= u.front()) return value.front();
        if (t >= u.back()) return value.back();
        // Finds the first key at or after t. The two returns above guarantee that t lies strictly
        // inside the range, so keys i - 1 and i enclose it. With keys at 0, 0.4 and 1, t = 0.7
        // stops at i = 2, halfway between the last two.
        size_t i = 1;
        while (i + 1 < u.size() && u[i] < t) ++i;
        const float k = Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(u[i - 1], u[i], t));
        return value[i - 1] + (value[i] - value[i - 1]) * k;
    }
};

}  // namespace

std::shared_ptr<AnimationClip> Keyed(const char* name, float length, bool loop,
                                     std::vector<Key> keys) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    // Keys may be given in any order, but Curve::At relies on ascending times.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.u < b.u; });
    std::vector<B> bones;
    for (const Key& k : keys)
        for (const auto& [bone, bend] : k.bones)
            if (std::find(bones.begin(), bones.end(), bone) == bones.end()) bones.push_back(bone);
    for (B bone : bones) {
        Curve c;
        for (const Key& k : keys) {
            // A key that doesn't name the bone still counts, with no bend. The bone therefore
            // returns to its bind pose there instead of easing straight on to the next key that
            // names it.
            Vector3 bend(0.0f);
            for (const auto& [b, v] : k.bones)
                if (b == bone) bend = v;
            c.u.push_back(k.u);
            c.value.push_back(bend);
        }
        clip->AddBoneRotation(bone, [c, length](float t) { return c.At(t / length); });
    }
    // The hips get a position track only if some key moves them; otherwise the clip leaves that
    // property alone.
    if (std::any_of(keys.begin(), keys.end(), [](const Key& k) { return k.hips != Vector3(0); })) {
        Curve c;
        for (const Key& k : keys) {
            c.u.push_back(k.u);
            c.value.push_back(k.hips);
        }
        AddHipsOffset(*clip, [c](float u) { return c.At(u); });
    }
    return clip;
}

std::shared_ptr<AnimationClip> Lying(const char* name, float length, std::vector<LyingPose> poses) {
    auto clip = std::make_shared<AnimationClip>(name, length, false);
    // Blends one field of the poses, chosen by pick, which may return a float or a Vector3. It
    // reads poses[1] and does not sort, so the list needs at least two poses in ascending u.
    auto at = [poses, length](float time, auto&& pick) {
        const float u = Mathf::Clamp01(time / length);
        size_t i = 1;
        while (i + 1 < poses.size() && poses[i].u < u) ++i;
        const LyingPose& a = poses[i - 1];
        const LyingPose& b = poses[i];
        const float t = Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(a.u, b.u, u));
        return pick(a) + (pick(b) - pick(a)) * t;
    };
    // The track function copies at, angle and outSign because it outlives this call. With outSign
    // left at 0 the bone ignores armOut; the upper arms pass -1 and 1, so an armOut of 30 becomes
    // z = -30 on the left and 30 on the right.
    auto bend = [&](B bone, float LyingPose::*angle, float outSign = 0.0f) {
        clip->AddBoneRotation(bone, [at, angle, outSign](float time) {
            return Vector3(at(time, [angle](const LyingPose& p) { return p.*angle; }), 0.0f,
                           outSign * at(time, [](const LyingPose& p) { return p.armOut; }));
        });
    };
    bend(B::Hips, &LyingPose::hips);
    bend(B::Spine, &LyingPose::spine);
    bend(B::Chest, &LyingPose::chest);
    bend(B::LeftUpperLeg, &LyingPose::thigh);
    bend(B::RightUpperLeg, &LyingPose::thigh);
    bend(B::LeftLowerLeg, &LyingPose::shin);
    bend(B::RightLowerLeg, &LyingPose::shin);
    bend(B::LeftUpperArm, &LyingPose::upperArm, -1.0f);
    bend(B::RightUpperArm, &LyingPose::upperArm, 1.0f);
    bend(B::LeftLowerArm, &LyingPose::forearm);
    bend(B::RightLowerArm, &LyingPose::forearm);
    ClipTrack& hips = clip->Tracks.emplace_back();
    hips.bone = B::Hips;
    hips.property = AnimatedProperty::LocalPosition;
    hips.relative = true;
    hips.function = [at](float time) {
        return at(time, [](const LyingPose& p) { return p.hipsOffset; });
    };
    return clip;
}

}  // namespace Engine::HumanoidPoses
