// The mix itself: a pool of voices, each reading a clip at its own rate and gains, summed into
// stereo output blocks. Called from the game thread and from the device's audio thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

struct Voice {
    AudioClipPtr clip;
    double position = 0.0;   // clip frames
    double step = 1.0;       // clip frames per output frame
    int64_t startFrame = 0;  // output frame at which a scheduled voice begins
    float gainLeft = 0.0f, gainRight = 0.0f;
    float targetLeft = 0.0f, targetRight = 0.0f;
    bool inUse = false;
    bool active = false;  // started and neither stopped nor at its end
    bool paused = false;
    bool loop = false;
    bool ended = false;  // reached the end of its clip since the game last looked
};

class VoiceMixer {
public:
    static constexpr int InitialVoices = 128;

    VoiceMixer();

    // Every operation on voices below expects the lock to be held.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mutex); }

    int Acquire();
    void Release(int index);
    Voice& At(int index) { return voices[static_cast<size_t>(index)]; }
    const Voice& At(int index) const { return voices[static_cast<size_t>(index)]; }
    int64_t MixedFrames() const { return mixedFrames; }
    int ActiveCount() const;

    // Starts a voice with its gains already in place, so the first block has no fade.
    void Start(int index, AudioClipPtr clip, double position, bool loop, int64_t startFrame,
               float left, float right, double step);
    // New gains are reached by a ramp over the next block.
    void SetTarget(int index, float left, float right, double step, bool loop);

    // Mixes the next frames into out (interleaved stereo, overwritten) and advances the clock.
    // Takes the lock itself. A voice whose clip is still being made: a real-time device can't
    // wait, so the voice holds its place in silence until the samples are there; the null
    // device keeps runs repeatable, waiting for them when a tap listens and needing none when
    // nothing does.
    void Mix(std::span<float> out, bool realTime);
    // Started voices get their clips made in the background (for a real-time device).
    void SetMakesClipsAhead(bool on) { makesClipsAhead = on; }
    // The tap sees each mixed block while the lock is held, so it must not call back in.
    void SetTap(std::function<void(std::span<const float>)> tap);

private:
    // Without samples the voice only moves on.
    void MixVoice(Voice& v, std::span<float> out, int64_t blockStart, const float* data);
    // Moves an unheard voice on by that many output frames of its clip of that length.
    static void Advance(Voice& v, int frames, int length);

    std::mutex mutex;
    std::vector<Voice> voices;
    std::vector<int> freeList;
    int64_t mixedFrames = 0;
    bool makesClipsAhead = false;
    std::function<void(std::span<const float>)> tap;
};

}  // namespace Engine
