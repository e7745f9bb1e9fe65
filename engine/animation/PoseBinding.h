// Clip tracks bound to the transforms they move, and the blending of sampled clips into one pose
// per layer and of layers into the pose that is written out. Shared by Animator and Animation.
#pragma once

#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Object.h"

namespace Engine {

class Transform;

class PoseBinding {
public:
    // Binds every track of the clips below root; humanoid tracks go through the avatar.
    // layerClips lists, per layer, the clips (indices into clips) its states may play.
    void Bind(Transform& root, const Avatar* avatar, const std::vector<const AnimationClip*>& clips,
              const std::vector<std::vector<int>>& layerClips);
    void Clear();
    bool Empty() const { return channels.empty(); }

    // One frame: start from the bound defaults, then per layer add the weighted clips and fold
    // the layer in with its weight; finally write the transforms the layers animate.
    void BeginFrame();
    void BeginLayer();
    void AddClip(int clip, float clipTime, float weight);
    void EndLayer(int layer, float weight, AnimatorLayerBlendingMode mode, bool first);
    void Write();

private:
    struct Channel {
        ObjectTable::Handle transform;
        AnimatedProperty property = AnimatedProperty::LocalRotation;
        Vector3 defaultVector{0.0f};
        Quaternion defaultRotation{1, 0, 0, 0};
        // A channel no state of a layer moves sits at its default: the same numbers every
        // frame, worked out once (its settled value, and that as a rotation).
        Vector4 restValue{0.0f};
        Quaternion restRotation{1, 0, 0, 0};
    };
    // Everything a layer's rotation for a channel is worked out from: the layer's sum, the
    // rotation below it, the layer's weight and how it folds in.
    struct FoldInput {
        Vector4 sum{0.0f};
        Vector4 below{0.0f};
        float weight = 0.0f;
        float layerWeight = 0.0f;
        int mode = -1;  // -1 before the first fold
    };
    // A channel a layer animates, and the turn an additive layer gives it at rest, for the
    // layer weight it was worked out for; and its last rotation with what it came from, for
    // a frame that brings the same again (held bones, bones at rest below an additive layer).
    struct LayerChannel {
        int channel = 0;
        Quaternion restTurn{1, 0, 0, 0};
        float restWeight = 0.0f;
        bool restTurnValid = false;
        FoldInput folded;
        Vector4 foldedValue{0.0f};
    };
    // A clip's track and what it gave when last sampled: an angle seen again gives the same
    // rotation without working it out once more (many tracks hold a bone at one angle).
    struct TrackSample {
        int channel = -1;  // -1 when the target is missing
        bool sampled = false;
        Vector3 input{0.0f};
        Vector4 value{0.0f};
    };
    // What a rotation channel last wrote, so a frame that gives it the same value again leaves
    // the bone without normalising it twice over.
    struct Written {
        Vector4 value{0.0f};
        Quaternion rotation{1, 0, 0, 0};
        bool valid = false;
    };
    struct Accum {
        Vector4 sum{0.0f};
        float weight = 0.0f;
    };
    int ChannelFor(Transform& t, AnimatedProperty property, const ClipTrack& track,
                   const Avatar* avatar);
    // The track's value at the clip time, as the layer adds it up: a rotation as a quaternion.
    static Vector4 Sample(TrackSample& s, const ClipTrack& track, const Channel& c, float clipTime);
    // What the layer's sum comes to for a channel, with the states that don't animate it
    // holding it at its default; def is the default on the sum's side.
    static Vector4 Settle(const Channel& c, Accum a, Vector4& def);
    // What an additive layer of that weight turns a rotation by.
    static Quaternion AdditiveTurn(const Channel& c, const Quaternion& q, float weight);
    const Quaternion& RestTurn(LayerChannel& lc, const Channel& c, float weight);

    std::vector<Channel> channels;
    // Per clip, per track.
    std::vector<std::vector<TrackSample>> trackSamples;
    std::vector<const AnimationClip*> boundClips;
    // Per layer, the channels it animates, in channel order.
    std::vector<std::vector<LayerChannel>> layerChannels;
    std::vector<Accum> layerAccum;
    std::vector<Vector4> finalValue;
    // Each channel's default as the layers read it: a frame starts from these.
    std::vector<Vector4> defaultValue;
    std::vector<Written> written;
    // Channels a layer folded in this frame: only those are written.
    std::vector<char> touched;
};

}  // namespace Engine
