/*
 * Blends animation clips into layers, folds the layers over one another and writes the result to
 * the transforms. Bind turns the clips' tracks into channels, one per transform and property, and
 * sizes the arrays that share the channel index. A frame then runs BeginFrame, for each layer
 * BeginLayer, AddClip per playing clip and EndLayer, and finally Write. AddClip gathers weighted
 * sums in layerAccum, EndLayer folds them into finalValue. Rotations travel as Vector4 so that
 * they can be summed like positions and scales.
 */
#include "engine/animation/PoseBinding.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Transform.h"

namespace Engine {

namespace {

Vector4 FromQuat(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion ToQuat(const Vector4& v) {
    // The constructor takes w first, while the Vector4 keeps it last. Weighted sums of quaternions
    // are not of unit length, so they are normalised on the way back.
    return glm::normalize(Quaternion(v.w, v.x, v.y, v.z));
}

// Stricter than ==: 0 and -0 count as different. For the caches below that costs at most a
// recomputation, never a wrong reuse.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

Transform* Resolve(ObjectTable::Handle h) {
    return static_cast<Transform*>(ObjectTable::Resolve(h));
}

// Humanoid tracks find their bone by the avatar's name for it, at any depth or at root itself;
// other tracks follow their path, where an empty one means root. Null leaves the track without a
// channel.
Transform* FindTarget(Transform& root, const ClipTrack& track, const Avatar* avatar) {
    if (track.IsHumanoid()) {
        if (!avatar || !avatar->HasBone(track.bone)) return nullptr;
        const std::string& name = avatar->Get(track.bone).name;
        return root.Name() == name ? &root : root.FindDeep(name);
    }
    return track.path.empty() ? &root : root.Find(track.path);
}

}  // namespace

// Tracks of different clips that move the same property of the same transform get the same
// channel, which is what lets them blend. The track that creates the channel settles its default;
// later ones reuse it.
int PoseBinding::ChannelFor(Transform& t, AnimatedProperty property, const ClipTrack& track,
                            const Avatar* avatar) {
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].transform == t.GetHandle() && channels[i].property == property)
            return static_cast<int>(i);
    Channel c;
    c.transform = t.GetHandle();
    c.property = property;
    // Humanoid tracks start from the avatar's bind pose, so binding a posed skeleton again
    // does not add the pose twice.
    bool bind = track.IsHumanoid() && avatar;
    switch (property) {
        case AnimatedProperty::LocalPosition:
            c.defaultVector = bind ? avatar->Get(track.bone).bindPosition : t.LocalPosition();
            break;
        case AnimatedProperty::LocalRotation:
            c.defaultRotation = bind ? avatar->Get(track.bone).bindRotation : t.LocalRotation();
            break;
        case AnimatedProperty::LocalScale:
            // Scale starts from the transform's present value even for humanoid tracks, unlike
            // position and rotation.
            c.defaultVector = t.LocalScale();
            break;
    }
    channels.push_back(c);
    return static_cast<int>(channels.size()) - 1;
}

void PoseBinding::Bind(Transform& root, const Avatar* avatar,
                       const std::vector<const AnimationClip*>& clips,
                       const std::vector<std::vector<int>>& layerClips) {
    Clear();
    // The pointers are kept, so the clips must stay alive and their track lists unchanged until
    // the next Bind or Clear.
    boundClips = clips;
    trackSamples.resize(clips.size());
    for (size_t c = 0; c < clips.size(); ++c) {
        trackSamples[c].reserve(clips[c]->Tracks.size());
        for (const ClipTrack& track : clips[c]->Tracks) {
            Transform* t = FindTarget(root, track, avatar);
            // Added even when no target is found: AddClip pairs samples with tracks by index, and
            // channel -1 marks the ones to skip.
            TrackSample& s = trackSamples[c].emplace_back();
            s.channel = t ? ChannelFor(*t, track.property, track, avatar) : -1;
        }
    }
    // Sized only now, since ChannelFor adds channels throughout the loop above.
    layerAccum.assign(channels.size(), Accum{});
    finalValue.assign(channels.size(), Vector4(0.0f));
    written.assign(channels.size(), Written{});
    touched.assign(channels.size(), 0);
    layerChannels.assign(layerClips.size(), {});
    for (size_t l = 0; l < layerClips.size(); ++l) {
        // Marked first (in the frame's flags, not in use yet), then listed in channel order.
        std::fill(touched.begin(), touched.end(), 0);
        for (int clip : layerClips[l])
            for (const TrackSample& s : trackSamples[clip])
                if (s.channel >= 0) touched[s.channel] = 1;
        layerChannels[l].reserve(
            static_cast<size_t>(std::count(touched.begin(), touched.end(), char(1))));
        for (size_t ch = 0; ch < channels.size(); ++ch)
            if (touched[ch]) layerChannels[l].push_back({static_cast<int>(ch)});
    }
    std::fill(touched.begin(), touched.end(), 0);
    defaultValue.clear();
    defaultValue.reserve(channels.size());
    for (Channel& c : channels) {
        Vector4 def;
        // Settling an empty sum gives the value of a channel that no clip moves. Taking it through
        // the same arithmetic as a real sum lets EndLayer use it as a shortcut without changing
        // the result.
        c.restValue = Settle(c, Accum{}, def);
        c.restRotation = ToQuat(c.restValue);
        defaultValue.push_back(c.property == AnimatedProperty::LocalRotation
                                   ? FromQuat(c.defaultRotation)
                                   : Vector4(c.defaultVector, 0.0f));
    }
}

void PoseBinding::Clear() {
    channels.clear();
    trackSamples.clear();
    boundClips.clear();
    layerChannels.clear();
    layerAccum.clear();
    finalValue.clear();
    defaultValue.clear();
    written.clear();
    touched.clear();
}

// Puts every channel back to its default, so that a channel first moved by an upper layer is
// blended from there and not from the last frame's result.
void PoseBinding::BeginFrame() {
    std::fill(touched.begin(), touched.end(), 0);
    std::copy(defaultValue.begin(), defaultValue.end(), finalValue.begin());
}

// Clears the sums of all channels, or the clips of the previous layer would count in this one.
void PoseBinding::BeginLayer() {
    for (Accum& a : layerAccum) a = Accum{};
}

Vector4 PoseBinding::Sample(TrackSample& s, const ClipTrack& track, const Channel& c,
                            float clipTime) {
    Vector3 v = track.Evaluate(clipTime);
    // The result depends only on the evaluated vector and on defaults fixed at Bind, so a track
    // that holds still skips the Euler conversion.
    if (s.sampled && SameBits(s.input, v)) return s.value;
    s.input = v;
    s.sampled = true;
    if (c.property == AnimatedProperty::LocalRotation) {
        Quaternion q = Quat::Euler(v);
        // With the default on the left, the track's turn happens in the bone's own bind axes.
        if (track.relative) q = c.defaultRotation * q;
        s.value = FromQuat(q);
    } else {
        if (track.relative)
            v = c.property == AnimatedProperty::LocalScale ? c.defaultVector * v
                                                           : c.defaultVector + v;
        s.value = Vector4(v, 0.0f);
    }
    return s.value;
}

void PoseBinding::AddClip(int clip, float clipTime, float weight) {
    // Zero weights add nothing, which lets EndLayer read a summed weight of 0 as a channel left
    // alone.
    if (weight <= 0.0f || clip < 0 || clip >= static_cast<int>(boundClips.size())) return;
    const auto& tracks = boundClips[clip]->Tracks;
    auto& samples = trackSamples[clip];
    for (size_t i = 0; i < tracks.size(); ++i) {
        TrackSample& s = samples[i];
        if (s.channel < 0) continue;
        const Channel& c = channels[s.channel];
        Vector4 value = Sample(s, tracks[i], c, clipTime);
        Accum& a = layerAccum[s.channel];
        a.weight += weight;
        // Quaternions of one rotation may differ in sign; add them on the same side.
        if (c.property == AnimatedProperty::LocalRotation && glm::dot(value, a.sum) < 0.0f)
            value = -value;
        a.sum += value * weight;
    }
}

// Brings a weighted sum to a full value. At weight 0.25 the default fills in the other 0.75;
// weights adding up to 1.5 are divided by 1.5. The accumulator is a copy, so the layer's sums stay
// untouched. def receives the default, for rotations perhaps with its sign flipped to match the
// sum.
Vector4 PoseBinding::Settle(const Channel& c, Accum a, Vector4& def) {
    const bool rotation = c.property == AnimatedProperty::LocalRotation;
    def = rotation ? FromQuat(c.defaultRotation) : Vector4(c.defaultVector, 0.0f);
    // States of the layer that don't animate the channel hold it at its default.
    if (a.weight < 1.0f) {
        if (rotation && glm::dot(def, a.sum) < 0.0f) def = -def;
        a.sum += def * (1.0f - a.weight);
        a.weight = 1.0f;
    }
    return a.sum / a.weight;
}

// Takes the turn that leads from the default to q and scales it by weight, from no turn at 0 to
// the whole at 1.
Quaternion PoseBinding::AdditiveTurn(const Channel& c, const Quaternion& q, float weight) {
    return Quat::Slerp(Quat::Identity, glm::inverse(c.defaultRotation) * q, weight);
}

const Quaternion& PoseBinding::RestTurn(LayerChannel& lc, const Channel& c, float weight) {
    // restRotation changes only in Bind, which also rebuilds the layer channels, so the weight
    // alone decides whether the kept turn still holds.
    if (!lc.restTurnValid || lc.restWeight != weight) {
        lc.restTurn = AdditiveTurn(c, c.restRotation, weight);
        lc.restWeight = weight;
        lc.restTurnValid = true;
    }
    return lc.restTurn;
}

// Call it after the layer's last AddClip, with layers in order from the bottom. The first layer
// replaces what is there and ignores its weight; the others add to it or blend towards their own
// value.
void PoseBinding::EndLayer(int layer, float weight, AnimatorLayerBlendingMode mode, bool first) {
    if (layer < 0 || layer >= static_cast<int>(layerChannels.size())) return;
    const bool additive = mode == AnimatorLayerBlendingMode::Additive;
    for (LayerChannel& lc : layerChannels[layer]) {
        const size_t ch = static_cast<size_t>(lc.channel);
        // Resting channels are marked too, so that Write returns a bone to its default once its
        // clip stops playing.
        touched[ch] = 1;
        const Channel& c = channels[ch];
        const Accum& a = layerAccum[ch];
        // No state of the layer moves the channel (an empty action layer, a bone the clip
        // leaves alone): its value is the worked-out rest, the same numbers as summing it.
        const bool resting = a.weight == 0.0f;
        Vector4& out = finalValue[ch];
        if (c.property == AnimatedProperty::LocalRotation) {
            if (resting && first) {
                out = FromQuat(c.restRotation);
                continue;
            }
            // Compared field by field where they stand: a copy put together first and read
            // back in wider pieces would stall on its own stores.
            const Vector4 below = first ? Vector4(0.0f) : out;
            // Part of the cache key, because the same sums fold to different results as first,
            // additive or overriding layer.
            const int foldMode = first ? 0 : additive ? 1 : 2;
            FoldInput& f = lc.folded;
            if (f.mode == foldMode && SameBits(f.sum, a.sum) && SameBits(f.below, below) &&
                SameBits(f.weight, a.weight) && SameBits(f.layerWeight, weight)) {
                out = lc.foldedValue;
                continue;
            }
            f.sum = a.sum;
            f.below = below;
            f.weight = a.weight;
            f.layerWeight = weight;
            f.mode = foldMode;
            Vector4 def;
            Quaternion q = resting ? c.restRotation : ToQuat(Settle(c, a, def));
            // The first layer replaces what is there: no need to read it back.
            if (!first) {
                const Quaternion current = ToQuat(out);
                if (additive)
                    q = current * (resting ? RestTurn(lc, c, weight) : AdditiveTurn(c, q, weight));
                else
                    q = Quat::Slerp(current, q, weight);
            }
            out = FromQuat(q);
            lc.foldedValue = out;
            continue;
        }
        Vector4 def(c.defaultVector, 0.0f);
        const Vector4 value = resting ? c.restValue : Settle(c, a, def);
        // Only the difference from the default is added: with default 1, value 1.2 and weight 0.5,
        // out grows by 0.1. An overriding layer instead moves out halfway towards 1.2.
        if (additive && !first)
            out += (value - def) * weight;
        else
            out = first ? value : out + (value - out) * Mathf::Clamp01(weight);
    }
}

void PoseBinding::Write() {
    for (size_t ch = 0; ch < channels.size(); ++ch) {
        const Channel& c = channels[ch];
        if (!touched[ch]) continue;
        Transform* t = Resolve(c.transform);
        // The object may be gone since Bind; its channel is then passed over.
        if (!t) continue;
        const Vector4& v = finalValue[ch];
        switch (c.property) {
            case AnimatedProperty::LocalPosition:
                t->ChangeLocalPosition(Vector3(v));
                break;
            case AnimatedProperty::LocalRotation: {
                // The value written last, on a bone nobody turned since: nothing changes.
                Written& w = written[ch];
                if (w.valid && SameBits(w.value, v) && SameBits(w.rotation, t->LocalRotation()))
                    break;
                t->ChangeLocalRotation(ToQuat(v));
                // Keeps the rotation as the transform reports it, not as it was passed in. If
                // other code turns the bone later, the comparison above fails and the pose is
                // written again.
                w = {v, t->LocalRotation(), true};
                break;
            }
            case AnimatedProperty::LocalScale:
                t->ChangeLocalScale(Vector3(v));
                break;
        }
    }
}

}  // namespace Engine
