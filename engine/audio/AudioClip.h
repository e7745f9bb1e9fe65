// A sound: PCM samples in memory, loaded from a WAV file, filled by code, or made by a recipe
// when they are first needed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

// Whether a clip's samples are there yet.
enum class AudioDataLoadState : uint8_t { Unloaded, Loading, Loaded, Failed };

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // Writes a clip's interleaved samples into a buffer of its length, zeroed.
    using Recipe = std::function<void(std::span<float> interleaved)>;
    // A silent clip of the given length in sample frames. Channels are 1 or 2; refused (null,
    // with an error) for other counts, a length below 1 or a frequency below 1.
    static AudioClipPtr Create(std::string name, int lengthSamples, int channels, int frequency);
    // WAV data of any format SDL reads, converted to 32-bit float at its own rate. Null, with an
    // error naming the source, when it cannot be read.
    static AudioClipPtr LoadWav(const std::string& path);
    static AudioClipPtr LoadWavFromMemory(std::string name, std::span<const uint8_t> bytes);
    // A clip of the given length whose samples the recipe makes when they are first needed:
    // on a background thread once it plays on a sound device, or at once when something reads
    // them. Name and length are known before. Refused like Create.
    static AudioClipPtr CreateGenerated(std::string name, int lengthSamples, int channels,
                                        int frequency, Recipe recipe);

    const std::string& Name() const { return name; }
    // Sample frames per channel.
    int Samples() const { return samples; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    // Seconds.
    float Length() const { return static_cast<float>(samples) / static_cast<float>(frequency); }

    // Interleaved samples starting at a frame offset; what does not fit is ignored. False when
    // the offset lies outside the clip. Samples still to be made are made first.
    bool SetData(std::span<const float> interleaved, int offsetSamples = 0);
    bool GetData(std::span<float> interleaved, int offsetSamples = 0) const;
    // The whole clip, interleaved, made first if it is still to be made.
    const std::vector<float>& Data() const;

    AudioDataLoadState LoadState() const { return state.load(std::memory_order_acquire); }
    // Starts making the samples on the background thread; nothing when they are there or on
    // their way.
    void LoadAudioData();
    // The samples once they are there (silence when the recipe failed), else null; never
    // waits, so the sound device's thread may ask.
    const float* ReadySamples() const;

    AudioClip(std::string name, int samples, int channels, int frequency);

private:
    // Makes the samples here unless another thread is on it, then waits for them.
    void MakeSamples() const;

    std::string name;
    int samples;
    int channels;
    int frequency;
    mutable std::vector<float> data;
    // Only for generated clips: the recipe, and a lock and signal around its one run.
    Recipe recipe;
    mutable std::mutex making;
    mutable std::condition_variable made;
    mutable std::atomic<AudioDataLoadState> state{AudioDataLoadState::Loaded};
};

}  // namespace Engine
