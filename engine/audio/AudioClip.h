// A sound: PCM samples in memory, loaded from a WAV file or filled by code.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    // A silent clip of the given length in sample frames. Channels are 1 or 2; refused (null,
    // with an error) for other counts, a length below 1 or a frequency below 1.
    static AudioClipPtr Create(std::string name, int lengthSamples, int channels, int frequency);
    // WAV data of any format SDL reads, converted to 32-bit float at its own rate. Null, with an
    // error naming the source, when it cannot be read.
    static AudioClipPtr LoadWav(const std::string& path);
    static AudioClipPtr LoadWavFromMemory(std::string name, std::span<const uint8_t> bytes);

    const std::string& Name() const { return name; }
    // Sample frames per channel.
    int Samples() const { return samples; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    // Seconds.
    float Length() const { return static_cast<float>(samples) / static_cast<float>(frequency); }

    // Interleaved samples starting at a frame offset; what does not fit is ignored. False when
    // the offset lies outside the clip.
    bool SetData(std::span<const float> interleaved, int offsetSamples = 0);
    bool GetData(std::span<float> interleaved, int offsetSamples = 0) const;
    // The whole clip, interleaved; the mixer reads it directly.
    const std::vector<float>& Data() const { return data; }

    AudioClip(std::string name, int samples, int channels, int frequency);

private:
    std::string name;
    int samples;
    int channels;
    int frequency;
    std::vector<float> data;
};

}  // namespace Engine
