/*
 * Turns the settings of sources and the listener's place into left and right gains and a rate for
 * the playing voices once a frame, then lets the output advance. A source keeps one voice for
 * reuse, while a one-shot takes its own, which goes back to the pool after it ends or its owner is
 * gone. The device's thread mixes the same voices, so they are touched under the mixer's lock;
 * EnsureVoice, ReleaseVoice and StopOneShotsOf don't take it themselves and rely on the caller
 * holding it.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
AudioSystem* current = nullptr;

// With distances 1 and 5, a sound 3 away gets 1 - 2/4 = 0.5 in linear mode and 1/3 in logarithmic
// mode.
float Attenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    // A minimum of 0 would otherwise make the logarithmic quotient 0, silencing the sound at every
    // distance.
    minDistance = std::max(minDistance, 1e-4f);
    if (distance <= minDistance) return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        // An empty or reversed range would divide by zero or a negative number below; past the
        // minimum it counts as silence.
        if (maxDistance <= minDistance) return 0.0f;
        return 1.0f - Mathf::Clamp01((distance - minDistance) / (maxDistance - minDistance));
    }
    return minDistance / std::min(distance, std::max(maxDistance, minDistance));
}

// Keeps the order of the rest, which decides the active listener; a value not in the list is
// ignored.
template <typename T>
void EraseValue(std::vector<T*>& list, T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}
}  // namespace

AudioSystem::AudioSystem(bool headless)
    : mainMixer(std::make_unique<AudioMixer>("Main")), mixer(std::make_unique<VoiceMixer>()) {
    // The output holds on to the mixer by reference, so the mixer has to exist first.
    output = AudioOutput::Open(*mixer, OutputSampleRate, headless);
    mixer->SetMakesClipsAhead(output->IsDevice());
    sources.reserve(64);
    oneShots.reserve(VoiceMixer::InitialVoices);
    if (current) Debug::LogWarning("A second audio system replaces the current one");
    current = this;
}

AudioSystem::~AudioSystem() {
    output.reset();  // the device thread stops before the voices go
    // A newer system may have taken over; destroying the older one must not clear it.
    if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return current;
}

bool AudioSystem::HasDevice() const {
    return output->IsDevice();
}

// 96000 mixed frames read as 2.0 seconds. The lock is needed because the mix moves the count on
// from its own thread.
double AudioSystem::DspTime() const {
    auto lock = mixer->Lock();
    return static_cast<double>(mixer->MixedFrames()) / OutputSampleRate;
}

int AudioSystem::ActiveVoiceCount() const {
    auto lock = mixer->Lock();
    return mixer->ActiveCount();
}

void AudioSystem::SetOutputTap(std::function<void(std::span<const float>)> tap) {
    // SetTap takes the lock itself; holding it here as well would deadlock, as the mutex is not
    // recursive.
    mixer->SetTap(std::move(tap));
}

void AudioSystem::AddSource(AudioSource& s) {
    if (std::find(sources.begin(), sources.end(), &s) == sources.end()) sources.push_back(&s);
}

void AudioSystem::RemoveSource(AudioSource& s) {
    EraseValue(sources, &s);
}

// Adding a listener again moves it to the back, which makes it the active one. When it is removed,
// the one added before it takes over.
void AudioSystem::AddListener(AudioListener& l) {
    EraseValue(listeners, &l);
    listeners.push_back(&l);
}

void AudioSystem::RemoveListener(AudioListener& l) {
    EraseValue(listeners, &l);
}

const AudioListener* AudioSystem::ActiveListener() const {
    return listeners.empty() ? nullptr : listeners.back();
}

int AudioSystem::EnsureVoice(AudioSource& s) {
    // The index is kept rather than a pointer, because the pool may move its voices when it grows.
    if (s.voice < 0) s.voice = mixer->Acquire();
    return s.voice;
}

void AudioSystem::ReleaseVoice(int voice) {
    mixer->Release(voice);
}

// Clip frames per output frame: a 24000 Hz clip at pitch 2 gives 2 * 24000 / 48000 = 1. Pitch 0
// holds the position still.
double AudioSystem::PlaybackStep(const AudioClip& clip, float pitch) const {
    return static_cast<double>(Mathf::Clamp(pitch, 0.0f, 3.0f)) * clip.Frequency() /
           OutputSampleRate;
}

AudioSystem::Gains AudioSystem::ComputeGains(const AudioSource* s, const Vector3& position,
                                             float volume) const {
    const AudioListener* listener = ActiveListener();
    // Without a listener even plain 2D sounds get zero gains.
    if (!listener) return {};
    // A sound at a point has no source: fully 3D over the platform's default distances.
    const float blend = s ? Mathf::Clamp01(s->SpatialBlend) : 1.0f;
    const AudioMixerGroup* group =
        s && s->OutputAudioMixerGroup ? s->OutputAudioMixerGroup : &mainMixer->Root();
    // Negative volumes count as 0, but volumes above 1 are not capped here.
    float gain = std::max(volume, 0.0f) * group->EffectiveVolume();
    if (s && s->Mute) gain = 0.0f;

    float pan = s ? (1.0f - blend) * Mathf::Clamp(s->PanStereo, -1.0f, 1.0f) : 0.0f;
    if (blend > 0.0f) {
        const Transform& t = listener->GetTransform();
        // Rotates the offset into the listener's own axes, so x points to its right whichever way
        // it faces.
        const Vector3 rel = Quat::Inverse(t.Rotation()) * (position - t.Position());
        const float distance = Vec3::Magnitude(rel);
        const float att = s ? Attenuation(s->RolloffMode, s->MinDistance, s->MaxDistance, distance)
                            : Attenuation(AudioRolloffMode::Logarithmic, 1.0f, 500.0f, distance);
        // Only the 3D share fades: blend 0.5 with attenuation 0.5 gives 0.5 + 0.25 = 0.75.
        gain *= (1.0f - blend) + blend * att;
        // A fully 3D sound at (3, 0, 4) is 5 away and pans 0.6, so left plays at 0.4 of the gain
        // and right at full. At the listener itself there is no direction to divide out.
        if (distance > 1e-4f) pan += blend * rel.x / distance;
    }
    // Balance law: the centre plays at full level on both sides.
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

// Only marks the voices as inactive; the next UpdateVoices releases them and drops their entries.
void AudioSystem::StopOneShotsOf(const AudioSource& s) {
    for (OneShot& o : oneShots) {
        if (o.owner == s.GetHandle()) mixer->At(o.voice).active = false;
    }
}

void AudioSystem::PlayOneShot(const AudioSource* owner, const AudioClipPtr& clip,
                              const Vector3& position, float volume) {
    if (!clip) return;
    auto lock = mixer->Lock();
    const int voice = mixer->Acquire();
    const float pitch = owner ? owner->Pitch : 1.0f;
    const float loudness = owner ? owner->Volume * volume : volume;
    Gains g = ComputeGains(owner, position, loudness);
    mixer->Start(voice, clip, 0.0, false, 0, g.left, g.right, PlaybackStep(*clip, pitch));
    // The owner is held by handle, so a source destroyed while its one-shot plays is noticed
    // instead of leaving a dangling pointer.
    oneShots.push_back(
        {voice, owner ? owner->GetHandle() : ObjectTable::Handle{}, position, volume});
}

void AudioSystem::UpdateVoices() {
    auto lock = mixer->Lock();
    // Checked once a frame, after every object of a new scene had its start. Told after the
    // lock is let go: a log sink may take its time, and the sound device waits on this lock.
    bool warnNoListener = false;
    if (!warnedNoListener && !ActiveListener() && mixer->ActiveCount() > 0) {
        warnNoListener = true;
        warnedNoListener = true;
    }
    for (AudioSource* s : sources) {
        if (s->voice < 0) continue;
        const Voice& v = mixer->At(s->voice);
        // Stopped or finished voices are skipped; Start sets their gains afresh when they play
        // again.
        if (!v.active || !v.clip) continue;
        Gains g = ComputeGains(s, s->GetTransform().Position(), s->Volume);
        // The rate comes from the clip the voice is playing, and the new gains are ramped to over
        // the next block.
        mixer->SetTarget(s->voice, g.left, g.right, PlaybackStep(*v.clip, s->Pitch), s->Loop);
    }
    for (size_t i = 0; i < oneShots.size();) {
        OneShot& o = oneShots[i];
        const Voice& v = mixer->At(o.voice);
        // Tells a sound at a point, which never had an owner and plays on, from one whose owner no
        // longer resolves and must end.
        const bool hasOwner = o.owner.generation != 0;
        auto* owner = static_cast<AudioSource*>(ObjectTable::Resolve(o.owner));
        if (!v.active || (hasOwner && !owner)) {
            mixer->Release(o.voice);  // the clip is let go here, on the game thread
            // Fills the gap with the last entry. The index stays put so that the moved entry is
            // visited too.
            o = oneShots.back();
            oneShots.pop_back();
            continue;
        }
        if (owner) o.position = owner->GetTransform().Position();
        Gains g = ComputeGains(owner, o.position, owner ? owner->Volume * o.volume : o.volume);
        mixer->SetTarget(o.voice, g.left, g.right,
                         PlaybackStep(*v.clip, owner ? owner->Pitch : 1.0f), false);
        ++i;
    }
    lock.unlock();
    if (warnNoListener)
        Debug::LogWarning("There are no audio listeners in the scene: sounds are silent");
}

void AudioSystem::OnRender() {
    // Gains come first, so that sound mixed during Advance uses this frame's values. The lock is
    // free again by then, which matters because Mix takes it.
    UpdateVoices();
    output->Advance(Time::UnscaledDeltaTime());
}

double AudioSettings::DspTime() {
    AudioSystem* a = AudioSystem::Current();
    return a ? a->DspTime() : 0.0;
}

}  // namespace Engine
