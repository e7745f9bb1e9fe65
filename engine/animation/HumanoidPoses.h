// The makers the procedural humanoid clips are written with: bone bends as functions of the
// clip's normalised time, eased key poses, walking gaits and the bends of lying down and getting
// up. Only the clip sources of this folder use them.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine::HumanoidPoses {

using B = HumanBodyBones;
// A bone's Euler offset (degrees) from its bind pose at a normalised clip time u in 0..1.
using Pose = std::function<Vector3(float u)>;

inline constexpr float TwoPi = 2.0f * Mathf::PI;
inline float Wave(float u, float shift = 0.0f) {
    return std::sin(TwoPi * (u + shift));
}
// 0 for the half of the cycle where the wave is negative.
inline float HalfWave(float u, float shift = 0.0f) {
    return std::max(0.0f, Wave(u, shift));
}

std::shared_ptr<AnimationClip> Make(const char* name, float length, bool loop,
                                    std::initializer_list<std::pair<B, Pose>> bones);
// Moves the hips from their bind place by a function of normalised time.
void AddHipsOffset(AnimationClip& clip, std::function<Vector3(float u)> offset);
// Hips rise and fall twice per cycle.
void AddBob(AnimationClip& clip, float height);

// Legs swing opposite each other (negative x swings a leg forward), knees bend as the leg comes
// through, arms swing against the legs; the root moves forward at `speed` metres per second
// (backwards when negative, the legs then swing the other way round).
struct GaitShape {
    float legSwing = 25.0f;
    float kneeBend = 35.0f;
    float armSwing = 20.0f;
    float lean = 3.0f;
    float speed = 1.6f;
};
std::shared_ptr<AnimationClip> Gait(const char* name, float length, const GaitShape& shape);

// Bends of bones, as a key pose lists them.
using Bends = std::vector<std::pair<B, Vector3>>;
// The same bend of both legs (thigh, shin, foot) or both arms (upper arm, forearm), mirrored from
// the left one (whose z turns the limb outwards, to the left).
Bends Legs(const Vector3& thigh, const Vector3& shin = {}, const Vector3& foot = {});
Bends Arms(const Vector3& upper, const Vector3& lower = {});
Bends operator+(Bends a, const Bends& b);

// A key pose: the bend of each bone it names (the others stand at their bind pose) and the hips'
// offset from their bind place, at normalised time u. Poses ease into each other.
struct Key {
    float u = 0.0f;
    std::vector<std::pair<B, Vector3>> bones;
    Vector3 hips{0.0f};
};
// Every bone named by any key gets a track; a looping clip should end on its first key.
std::shared_ptr<AnimationClip> Keyed(const char* name, float length, bool loop,
                                     std::vector<Key> keys);

// A key pose of lying down and getting up: the bend of each moving bone (degrees about its
// sideways axis) and where the hips are from their bind place.
struct LyingPose {
    float u;
    Vector3 hipsOffset;
    float hips, spine, chest, thigh, shin, upperArm, armOut, forearm;
};
std::shared_ptr<AnimationClip> Lying(const char* name, float length, std::vector<LyingPose> poses);

}  // namespace Engine::HumanoidPoses
