/*
 * Keeps keys sorted as they are added, so that evaluation can fold a time outside them back into
 * range, find its two neighbours by binary search and blend between them.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> list, WrapMode wrap) : Wrap(wrap) {
    for (const Keyframe& k : list) AddKey(k.time, k.value);
}

void AnimationCurve::AddKey(float time, float value) {
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // A key at an existing time goes after it, which makes the value jump there.
    keys.insert(at, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    const float start = keys.front().time, length = keys.back().time - start;
    // With keys from 1 to 3, time 4.5 becomes 2.5 when looping and 1.5 in ping-pong.
    if (length > 0.0f && (time < start || time > start + length)) {
        const float local = time - start;
        switch (Wrap) {
            case WrapMode::Clamp:
                break;
            case WrapMode::Loop:
                time = start + Mathf::Repeat(local, length);
                break;
            case WrapMode::PingPong:
                time = start + Mathf::PingPong(local, length);
                break;
        }
    }
    // These two returns guarantee a key on either side for the search below.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0.0f ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
}

}  // namespace Engine
