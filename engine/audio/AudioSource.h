// Plays clips in 2D or at its object's place in 3D, through a mixer group.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class AudioMixerGroup;

// How a 3D sound fades with distance. Logarithmic: full up to the minimum distance, then
// minimum / distance, which stops falling at the maximum distance. Linear: from full at the
// minimum distance to silence at the maximum.
enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Component {
public:
    // Plays the clip once at a world point (fully 3D, logarithmic fade over 1 to 500 m). It takes
    // no scene object; nothing is created per sound.
    static void PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position,
                                float volume = 1.0f);

    // Settings, read by the mix every frame.
    float Volume = 1.0f;
    // Playback speed; 1 is the clip's own rate. Kept within 0 to 3.
    float Pitch = 1.0f;
    bool Loop = false;
    bool Mute = false;
    // Starts the clip when the component is enabled.
    bool PlayOnAwake = true;
    // 0 plays as a plain 2D sound, 1 fully at the object's position; values between blend.
    float SpatialBlend = 0.0f;
    // Left (-1) to right (1) for the 2D part.
    float PanStereo = 0.0f;
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    AudioRolloffMode RolloffMode = AudioRolloffMode::Logarithmic;
    // Null routes the sound to the root group of the main mixer.
    AudioMixerGroup* OutputAudioMixerGroup = nullptr;

    const AudioClipPtr& Clip() const { return clip; }
    // A different clip stops the source and rewinds it; the same clip changes nothing.
    void SetClip(AudioClipPtr value);

    // Starts the clip from the current playback time (0 after a stop or the end of the clip);
    // a paused source resumes.
    void Play();
    // Starts after a delay in seconds of the audio clock.
    void PlayDelayed(float delay);
    // Starts at a time of the audio clock (AudioSettings::DspTime); a time already past starts
    // at once.
    void PlayScheduled(double dspTime);
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots, and rewinds.
    void Stop();
    // Plays the clip once over whatever the source plays, following the source's place and
    // settings; several may overlap.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    // True from Play until Stop, Pause or the end of a clip that does not loop; a scheduled
    // source counts as playing while it waits.
    bool IsPlaying() const;
    // Playback position of the clip in seconds; setting it seeks (clamped to the clip).
    float GetTime() const;
    void SetTime(float seconds);
    int GetTimeSamples() const;
    void SetTimeSamples(int samples);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    void StartAt(int64_t startFrame);
    // Runs f on the voice with the mix locked; fallback when the source has none yet.
    template <typename R, typename F>
    R WithVoice(R fallback, F&& f) const;
    AudioClipPtr clip;
    // The mix's voice of this source, taken on first use and kept until it is destroyed.
    int voice = -1;
};

}  // namespace Engine
