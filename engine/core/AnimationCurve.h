// One value over time from key frames, straight between keys; before the first key and after
// the last one the ends hold, the curve repeats, or it runs back and forth.
#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

enum class WrapMode : unsigned char { Clamp, Loop, PingPong };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys, WrapMode wrap = WrapMode::Clamp);

    WrapMode Wrap = WrapMode::Clamp;

    void AddKey(float time, float value);
    const std::vector<Keyframe>& Keys() const { return keys; }
    // 0 without keys; the one value with one key.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys;
};

}  // namespace Engine
