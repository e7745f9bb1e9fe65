// The sound service: our own mixer of voices, fed to an SDL audio device or, headless or
// without a device, to a null device that advances the audio clock with the frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace Engine {

class AudioListener;
class VoiceMixer;
class AudioOutput;

class AudioSystem : public WorldSystem {
public:
    static constexpr int OutputSampleRate = 48000;

    // Headless worlds always use the null device; otherwise SDL's default device is opened, and
    // the null device stands in when none opens or SDL only offers its dummy driver.
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;

    // The audio system of the running world, or null.
    static AudioSystem* Current();

    // The main mixer; every source without a group plays through its root group.
    AudioMixer& Mixer() { return *mainMixer; }
    // True when a sound device plays the mix (false for the null device).
    bool HasDevice() const;
    // The audio clock: seconds of sound mixed since the system started.
    double DspTime() const;
    // Voices playing or waiting to start, one-shots included.
    int ActiveVoiceCount() const;

    // Receives every mixed block (interleaved stereo floats) on the thread that mixed it: the
    // game thread for the null device. For tests and recordings.
    void SetOutputTap(std::function<void(std::span<const float>)> tap);

    void OnRender() override;
    int Order() const override { return 50; }

private:
    friend class AudioSource;
    friend class AudioListener;

    struct OneShot {
        int voice;
        ObjectTable::Handle owner;  // the playing source; empty for a sound at a point
        Vector3 position;
        float volume;
    };
    struct Gains {
        float left = 0.0f;
        float right = 0.0f;
    };

    void AddSource(AudioSource& s);
    void RemoveSource(AudioSource& s);
    void AddListener(AudioListener& l);
    void RemoveListener(AudioListener& l);

    int EnsureVoice(AudioSource& s);
    void ReleaseVoice(int voice);
    void StopOneShotsOf(const AudioSource& s);
    void PlayOneShot(const AudioSource* owner, const AudioClipPtr& clip, const Vector3& position,
                     float volume);
    // Gains of a sound with the given settings at a world point, for the current listener.
    Gains ComputeGains(const AudioSource* settings, const Vector3& position, float volume) const;
    double PlaybackStep(const AudioClip& clip, float pitch) const;
    // Refreshes the gains and rates of every voice; once a frame, before the mix.
    void UpdateVoices();
    const AudioListener* ActiveListener() const;

    std::unique_ptr<AudioMixer> mainMixer;
    std::unique_ptr<VoiceMixer> mixer;
    std::unique_ptr<AudioOutput> output;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    std::vector<OneShot> oneShots;
    bool warnedNoListener = false;
};

// The platform's view of the audio clock and output format.
class AudioSettings {
public:
    static double DspTime();
    static int OutputSampleRate() { return AudioSystem::OutputSampleRate; }
};

}  // namespace Engine
