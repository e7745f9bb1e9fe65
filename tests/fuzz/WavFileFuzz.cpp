// Sound files: a WAV is read into a clip or refused with a message, never with a crash, a hang
// or memory sized by what its header claims.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Debug::SetConsoleEnabled(false), true);
    (void)quiet;
    Engine::AudioClipPtr clip = Engine::AudioClip::LoadWavFromMemory("fuzz", {data, size});
    if (clip && clip->Data().size() != static_cast<size_t>(clip->Samples()) * clip->Channels())
        std::abort();
    return 0;
}
