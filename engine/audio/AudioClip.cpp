#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/Debug.h"

namespace Engine {

AudioClip::AudioClip(std::string name_, int samples_, int channels_, int frequency_)
    : name(std::move(name_)),
      samples(samples_),
      channels(channels_),
      frequency(frequency_),
      data(static_cast<size_t>(samples_) * static_cast<size_t>(channels_), 0.0f) {}

AudioClipPtr AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 1 || (channels != 1 && channels != 2) || frequency < 1) {
        Debug::LogError(Format("Can't create audio clip \"{0}\": {1} samples, {2} channels, {3} Hz",
                               name, lengthSamples, channels, frequency));
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

bool AudioClip::SetData(std::span<const float> interleaved, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples >= samples) return false;
    MakeSamples();
    size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels);
    size_t n = std::min(interleaved.size(), data.size() - start);
    std::copy_n(interleaved.begin(), n, data.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

bool AudioClip::GetData(std::span<float> interleaved, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples >= samples) return false;
    MakeSamples();
    size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels);
    size_t n = std::min(interleaved.size(), data.size() - start);
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(start), n, interleaved.begin());
    return true;
}

namespace {

// SDL by default plays whatever part of a cut-off file is there; a sound that lost its end is
// refused instead, like any other broken file. "strict" refuses missing sound data but keeps
// whole files whose overall size field is off, as some recording tools write them. The hint is
// SDL's own global, so it is set only for the time of the read and given back after.
class StrictWaveReading {
public:
    StrictWaveReading() {
        if (const char* value = SDL_GetHint(SDL_HINT_WAVE_TRUNCATION)) {
            previous = value;
            hadValue = true;
        }
        SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "strict", SDL_HINT_OVERRIDE);
    }
    ~StrictWaveReading() {
        SDL_ResetHint(SDL_HINT_WAVE_TRUNCATION);
        if (hadValue) SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, previous.c_str());
    }
    StrictWaveReading(const StrictWaveReading&) = delete;
    StrictWaveReading& operator=(const StrictWaveReading&) = delete;

private:
    std::string previous;
    bool hadValue = false;
};

// SDL sizes a chunk's buffer by the size its header claims before it reads the chunk, so a
// header claiming gigabytes in a small file would take that much memory. Every chunk up to the
// sound data must fit in what the source holds; false, with the reason, when one doesn't.
// SDL also takes chunks after a bare "WAVE" with no RIFF header; anything else is left to it to
// refuse.
bool ChunksFitTheSource(SDL_RWops* rw, std::string& why) {
    const Sint64 size = SDL_RWsize(rw);
    Uint8 header[12] = {};
    const size_t got = size > 0 ? SDL_RWread(rw, header, 1, sizeof header) : 0;
    Sint64 first = 0;
    if (got == sizeof header && std::memcmp(header, "RIFF", 4) == 0 &&
        std::memcmp(header + 8, "WAVE", 4) == 0)
        first = 12;
    else if (got >= 4 && std::memcmp(header, "WAVE", 4) == 0)
        first = 4;
    if (first == 0) {
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        return true;
    }
    bool fits = true;
    for (Sint64 at = first; at + 8 <= size;) {
        Uint8 chunk[8];
        if (SDL_RWseek(rw, at, RW_SEEK_SET) != at || SDL_RWread(rw, chunk, 1, 8) != 8) break;
        const Uint32 length = chunk[4] | chunk[5] << 8 | chunk[6] << 16 | Uint32{chunk[7]} << 24;
        const Sint64 left = size - at - 8;
        if (length > left) {
            std::string name(reinterpret_cast<const char*>(chunk), 4);
            for (char& c : name)
                if (c < 32 || c > 126) c = '?';
            why = Format("its '{0}' chunk claims {1} bytes, but only {2} follow in the file", name,
                         length, left);
            fits = false;
            break;
        }
        // The sound data is the last chunk SDL reads.
        if (std::memcmp(chunk, "data", 4) == 0) break;
        at += 8 + Sint64{length} + (length & 1);
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    return fits;
}

// Reads WAV through SDL and converts it to float, keeping the rate; more than two channels are
// mixed down to stereo.
AudioClipPtr ReadWav(const std::string& name, const std::string& source, SDL_RWops* rw) {
    if (!rw) {
        Debug::LogError(Format("Can't open sound \"{0}\": {1}", source, SDL_GetError()));
        return nullptr;
    }
    if (std::string why; !ChunksFitTheSource(rw, why)) {
        Debug::LogError(Format("Can't read sound \"{0}\": {1}", source, why));
        SDL_RWclose(rw);
        return nullptr;
    }
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    bool read = false;
    {
        StrictWaveReading strict;
        read = SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length) != nullptr;
    }
    if (!read) {
        Debug::LogError(Format("Can't read sound \"{0}\": {1}", source, SDL_GetError()));
        return nullptr;
    }
    const int channels = format.channels >= 2 ? 2 : 1;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_F32SYS,
                           static_cast<Uint8>(channels), format.freq);
    std::vector<float> converted;
    bool ok = stream && SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        converted.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        int got = SDL_AudioStreamGet(stream, converted.data(),
                                     static_cast<int>(converted.size() * sizeof(float)));
        ok = got >= 0;
        if (ok) converted.resize(static_cast<size_t>(got) / sizeof(float));
    }
    if (!ok) Debug::LogError(Format("Can't convert sound \"{0}\": {1}", source, SDL_GetError()));
    if (stream) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(buffer);
    if (!ok) return nullptr;

    int frames = static_cast<int>(converted.size() / static_cast<size_t>(channels));
    AudioClipPtr clip = AudioClip::Create(name, frames, channels, format.freq);
    if (clip) clip->SetData(converted);
    return clip;
}

}  // namespace

AudioClipPtr AudioClip::LoadWav(const std::string& path) {
    // A clip is named after its file, as assets are.
    return ReadWav(std::filesystem::path(path).stem().string(), path,
                   SDL_RWFromFile(path.c_str(), "rb"));
}

AudioClipPtr AudioClip::LoadWavFromMemory(std::string name, std::span<const uint8_t> bytes) {
    return ReadWav(name, name, SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

}  // namespace Engine
