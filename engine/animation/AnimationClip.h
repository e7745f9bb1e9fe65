// An animation: tracks that move transforms over time (key frames or procedural functions),
// events at clip times and the motion it gives its root.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Avatar.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };

// Linear key frames of a 3-vector; the ends hold outside the keys.
struct AnimationCurve3 {
    std::vector<std::pair<float, Vector3>> keys;
    Vector3 Evaluate(float time) const;
    bool Empty() const { return keys.empty(); }
};

struct ClipTrack {
    // The animated object: a humanoid bone of the avatar, or else a path of names below the
    // animated root ("" is the root itself).
    HumanBodyBones bone = HumanBodyBones::LastBone;
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalRotation;
    // Rotations are Euler angles in degrees. A relative track adds its value to the bind pose
    // (multiplies, for rotations); otherwise the value replaces the local placement.
    bool relative = false;
    AnimationCurve3 curve;
    // Procedural value at a clip time in seconds; used instead of the curve when set.
    std::function<Vector3(float time)> function;

    Vector3 Evaluate(float time) const { return function ? function(time) : curve.Evaluate(time); }
    bool IsHumanoid() const { return bone != HumanBodyBones::LastBone; }
};

// Calls the named operation on the animated object's components when the clip passes time.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    OperationArg parameter;
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop)
        : Name(std::move(name)), Length(length), Loop(loop) {}

    std::string Name;
    // Seconds.
    float Length = 1.0f;
    bool Loop = false;
    std::vector<ClipTrack> Tracks;
    std::vector<AnimationEvent> Events;
    // Root motion in the root's own axes: metres and degrees (about up) per second of clip.
    Vector3 RootVelocity{0.0f};
    float RootAngularSpeed = 0.0f;

    bool HasRootMotion() const { return RootVelocity != Vector3(0.0f) || RootAngularSpeed != 0.0f; }
    bool IsHumanMotion() const;

    // Clip time of a normalised time: wrapped for loops, held at the ends otherwise.
    float ClipTime(float normalizedTime) const;

    // A copy that plays the same motion over another length: tracks, events and root motion
    // keep their places in the clip, the root covers the same ground.
    std::shared_ptr<AnimationClip> Retimed(std::string name, float length) const;

    ClipTrack& AddBoneRotation(HumanBodyBones bone, std::function<Vector3(float)> eulerOffset);
    ClipTrack& AddPathTrack(std::string path, AnimatedProperty property, AnimationCurve3 curve);
    void AddEvent(float time, std::string functionName, OperationArg parameter = {});
};

}  // namespace Engine
