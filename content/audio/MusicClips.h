// The game's longer sounds, made in code when first played (names and lengths are known at
// once): menu music, the timed-quest loop, the radio stations' songs (each station its own
// style) and the ambient loops of the city.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace Content::Audio {

struct StationMusic {
    std::string Name;
    // The station's colour, for its logo.
    Engine::Color Color;
    std::vector<Engine::AudioClipPtr> Clips;
};

const std::vector<Engine::AudioClipPtr>& MenuMusic();
Engine::AudioClipPtr TimeQuestMusic();
const std::vector<StationMusic>& RadioStations();
// "City Traffic", "Park Birds" or "Harbour Waves"; null for another name.
Engine::AudioClipPtr AmbientLoop(std::string_view name);

}  // namespace Content::Audio
