/*
 * Drives one mixer voice per source through its index, while one-shots go to the audio system
 * separately. Voice state is read and changed under the mixer's lock, because a sound device pulls
 * the mix on its own thread. Playing and seeking make sure a voice exists first; destruction gives
 * it back. Without a current audio system, playing and seeking do nothing and queries return their
 * fallback.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoiceMixer.h"

namespace Engine {

template <typename R, typename F>
R AudioSource::WithVoice(R fallback, F&& f) const {
    AudioSystem* a = AudioSystem::Current();
    // A negative index means no voice is held yet, so pausing or querying a source never takes
    // one.
    if (!a || voice < 0) return fallback;
    auto lock = a->mixer->Lock();
    return f(a->mixer->At(voice));
}

void AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume) {
    if (AudioSystem* a = AudioSystem::Current()) a->PlayOneShot(nullptr, clip, position, volume);
}

void AudioSource::SetClip(AudioClipPtr value) {
    if (value == clip) return;
    Stop();
    clip = std::move(value);
}

void AudioSource::StartAt(int64_t startFrame) {
    AudioSystem* a = AudioSystem::Current();
    if (!a || !clip) return;
    auto lock = a->mixer->Lock();
    const int index = a->EnsureVoice(*this);
    Voice& v = a->mixer->At(index);
    // A playing source starts over; a paused or stopped one goes on from where it stands.
    double position = v.active && !v.paused ? 0.0 : v.position;
    // A position counts only for the clip it was reached in, and one at the end restarts: frame
    // 48000 of a 48000-frame clip becomes 0, while a pause at 1000 resumes there.
    if (v.clip != clip || position >= clip->Samples()) position = 0.0;
    AudioSystem::Gains g = a->ComputeGains(this, GetTransform().Position(), Volume);
    a->mixer->Start(index, clip, position, Loop, startFrame, g.left, g.right,
                    a->PlaybackStep(*clip, Pitch));
}

void AudioSource::Play() {
    StartAt(0);
}

void AudioSource::PlayDelayed(float delay) {
    PlayScheduled(AudioSettings::DspTime() + std::max(0.0f, delay));
}

void AudioSource::PlayScheduled(double dspTime) {
    StartAt(static_cast<int64_t>(std::llround(dspTime * AudioSystem::OutputSampleRate)));
}

void AudioSource::Pause() {
    // Only an active voice can be paused, so pausing an idle source leaves no pause behind.
    WithVoice(false, [](Voice& v) { return v.paused = v.active; });
}

void AudioSource::UnPause() {
    WithVoice(false, [](Voice& v) { return v.paused = false; });
}

void AudioSource::Stop() {
    AudioSystem* a = AudioSystem::Current();
    if (!a) return;
    auto lock = a->mixer->Lock();
    if (voice >= 0) {
        Voice& v = a->mixer->At(voice);
        // The voice stays assigned but rewinds, so the next Play begins at 0 rather than where the
        // sound stopped.
        v.active = false;
        v.paused = false;
        v.position = 0.0;
    }
    a->StopOneShotsOf(*this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (AudioSystem* a = AudioSystem::Current())
        a->PlayOneShot(this, oneShot, GetTransform().Position(), volumeScale);
}

bool AudioSource::IsPlaying() const {
    return WithVoice(false, [](const Voice& v) { return v.active && !v.paused; });
}

float AudioSource::GetTime() const {
    if (!clip) return 0.0f;
    return static_cast<float>(GetTimeSamples()) / static_cast<float>(clip->Frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    // Rounds down to a whole frame: 0.5 s at 44100 Hz is frame 22050.
    SetTimeSamples(static_cast<int>(std::floor(seconds * static_cast<float>(clip->Frequency()))));
}

int AudioSource::GetTimeSamples() const {
    if (!clip) return 0;
    return WithVoice(0, [](const Voice& v) { return static_cast<int>(v.position); });
}

void AudioSource::SetTimeSamples(int samples) {
    AudioSystem* a = AudioSystem::Current();
    if (!a || !clip) return;
    auto lock = a->mixer->Lock();
    Voice& v = a->mixer->At(a->EnsureVoice(*this));
    if (v.clip != clip) v.clip = clip;  // a seek before the first Play belongs to this clip
    // Stops at the last frame, since StartAt would treat a position equal to the length as
    // finished and rewind it.
    v.position = std::clamp(samples, 0, clip->Samples() - 1);
}

void AudioSource::OnEnable() {
    if (AudioSystem* a = AudioSystem::Current()) a->AddSource(*this);
    if (PlayOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* a = AudioSystem::Current()) a->RemoveSource(*this);
}

void AudioSource::OnDestroy() {
    AudioSystem* a = AudioSystem::Current();
    if (!a) return;
    a->RemoveSource(*this);
    if (voice >= 0) {
        auto lock = a->mixer->Lock();
        a->StopOneShotsOf(*this);
        a->ReleaseVoice(voice);
        // Back to the no-voice mark, so later calls can't reach a voice this source has given up.
        voice = -1;
    }
}

}  // namespace Engine
