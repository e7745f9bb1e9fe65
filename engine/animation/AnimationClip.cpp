/*
 * Samples key curves, turns normalised state time into seconds of clip and fills or copies a
 * clip's tracks and events. ClipTime yields the seconds that a track's Evaluate and the event
 * times are measured in. Curve keys must come in ascending time, because the search in Evaluate
 * relies on that order.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace Engine {

Vector3 AnimationCurve3::Evaluate(float time) const {
    if (keys.empty()) return Vector3(0.0f);
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    // The two returns above leave a time strictly between the first and last key, so both the
    // found key and the one before it exist. With keys at 0 and 2, time 0.5 blends a quarter of
    // the way.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const auto& k) { return t < k.first; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    float span = b.first - a.first;
    return span > 0.0f ? a.second + (b.second - a.second) * ((time - a.first) / span) : b.second;
}

bool AnimationClip::IsHumanMotion() const {
    return std::any_of(Tracks.begin(), Tracks.end(),
                       [](const ClipTrack& t) { return t.IsHumanoid(); });
}

float AnimationClip::ClipTime(float normalizedTime) const {
    if (Loop) return Mathf::Repeat(normalizedTime, 1.0f) * Length;
    return Mathf::Clamp01(normalizedTime) * Length;
}

std::shared_ptr<AnimationClip> AnimationClip::Retimed(std::string name, float length) const {
    auto out = std::make_shared<AnimationClip>(*this);
    out->Name = std::move(name);
    out->Length = length;
    // The length must be positive. Going from 2 s to 4 s gives 0.5: functions are sampled at half
    // the time, a key at 1 s moves to 2 s and root speeds halve.
    const float scale = Length / length;
    if (scale == 1.0f) return out;
    for (ClipTrack& t : out->Tracks) {
        if (t.function)
            t.function = [f = t.function, scale](float time) { return f(time * scale); };
        for (auto& key : t.curve.keys) key.first /= scale;
    }
    for (AnimationEvent& e : out->Events) e.time /= scale;
    out->RootVelocity *= scale;
    out->RootAngularSpeed *= scale;
    return out;
}

ClipTrack& AnimationClip::AddBoneRotation(HumanBodyBones bone,
                                          std::function<Vector3(float)> eulerOffset) {
    ClipTrack t;
    t.bone = bone;
    t.property = AnimatedProperty::LocalRotation;
    t.relative = true;
    t.function = std::move(eulerOffset);
    Tracks.push_back(std::move(t));
    // The reference points into Tracks, so adding another track may invalidate it.
    return Tracks.back();
}

ClipTrack& AnimationClip::AddPathTrack(std::string path, AnimatedProperty property,
                                       AnimationCurve3 curve) {
    ClipTrack t;
    t.path = std::move(path);
    t.property = property;
    t.curve = std::move(curve);
    Tracks.push_back(std::move(t));
    return Tracks.back();
}

void AnimationClip::AddEvent(float time, std::string functionName, OperationArg parameter) {
    Events.push_back({time, std::move(functionName), std::move(parameter)});
    // A stable sort keeps events of equal time in the order they were added.
    std::stable_sort(
        Events.begin(), Events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace Engine
