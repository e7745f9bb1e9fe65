// The interface and point sounds, made in code when first played: clicks, the accept chime and
// the one-shots of the point-sound table.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Content::Audio {

// The clip of that name, its samples made when first played; null for a name no recipe makes.
Engine::AudioClipPtr SynthClip(std::string_view name);
std::vector<std::string_view> SynthClipNames();

}  // namespace Content::Audio
