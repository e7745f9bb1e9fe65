// Where the mix goes: an SDL audio device that pulls blocks on its own thread, or the null
// device that mixes as much sound as each frame lasted.
#pragma once

#include <memory>

#include "engine/audio/VoiceMixer.h"

namespace Engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual bool IsDevice() const = 0;
    // Once per frame on the game thread, with the frame's real length.
    virtual void Advance(float /*seconds*/) {}

    // The SDL device unless headless; the null device when no usable device opens.
    static std::unique_ptr<AudioOutput> Open(VoiceMixer& mixer, int sampleRate, bool headless);
};

}  // namespace Engine
