#include "engine/audio/AudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/Debug.h"

namespace Engine {

namespace {

class NullAudioOutput final : public AudioOutput {
public:
    NullAudioOutput(VoiceMixer& m, int rate) : mixer(m), sampleRate(rate) {}
    bool IsDevice() const override { return false; }

    void Advance(float seconds) override {
        owed += static_cast<double>(seconds) * sampleRate;
        auto frames = static_cast<int64_t>(owed);
        owed -= static_cast<double>(frames);
        while (frames > 0) {
            const int64_t n = std::min<int64_t>(frames, ChunkFrames);
            mixer.Mix(std::span<float>(block.data(), static_cast<size_t>(n) * 2), false);
            frames -= n;
        }
    }

private:
    static constexpr int ChunkFrames = 512;
    VoiceMixer& mixer;
    int sampleRate;
    double owed = 0.0;
    std::array<float, ChunkFrames * 2> block{};
};

class SdlAudioOutput final : public AudioOutput {
public:
    explicit SdlAudioOutput(VoiceMixer& m) : mixer(m) {}
    ~SdlAudioOutput() override {
        if (device != 0) SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool IsDevice() const override { return true; }

    // Opens the default device and starts pulling the mix; false when there is none.
    bool Open(int sampleRate) {
        SDL_AudioSpec want{};
        want.freq = sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioOutput::Callback;
        want.userdata = this;
        // SDL converts to whatever the device wants, so the mix keeps one format.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device == 0) return false;
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

private:
    static void Callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioOutput*>(user);
        self->mixer.Mix(std::span<float>(reinterpret_cast<float*>(stream),
                                         static_cast<size_t>(length) / sizeof(float)),
                        true);
    }

    VoiceMixer& mixer;
    SDL_AudioDeviceID device = 0;
};

// ALSA's library writes a page of its own errors to the terminal while SDL probes a machine
// with no sound card; SDL reports the failure itself, in one line. The library is the one SDL
// loads, so it is looked up the same way and stays loaded.
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&QuietAlsaError);
        return true;
    }();
    (void)done;
}

std::unique_ptr<AudioOutput> OpenSdl(VoiceMixer& mixer, int sampleRate) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(Format("No sound: {0}", SDL_GetError()));
        return nullptr;
    }
    // The dummy driver swallows sound in real time on a thread; the null device does the same
    // in step with the frames, which keeps runs repeatable.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto out = std::make_unique<SdlAudioOutput>(mixer);
    if (!out->Open(sampleRate)) {
        Debug::Log(
            Format("No sound device, the game plays silent ({0}: {1})", driver, SDL_GetError()));
        return nullptr;
    }
    return out;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(VoiceMixer& mixer, int sampleRate, bool headless) {
    if (!headless) {
        if (auto device = OpenSdl(mixer, sampleRate)) return device;
    }
    return std::make_unique<NullAudioOutput>(mixer, sampleRate);
}

}  // namespace Engine
