// What the quality settings, the radio and the ambient sound add to the game scene: the game
// camera the quality sets, the waiting panel, the traffic limits, the radio with its panel and
// the message log, the city's ambient zones, and an avenue of blocks to look down.
#pragma once

#include <memory>

namespace Content::City {
struct LoadedCity;
}

namespace Content::Scenes {

// The radio with its stations and no panel, as the credits read it for the names of the music.
inline constexpr const char* RadioTemplate = "Radio";
void RegisterRadioTemplate();

// Adds them as build steps of the game scene, set in the generated city when there is one (read
// by City::LoadCityFiles), else on the stand-in avenue.
void AddQualityAndSound(std::shared_ptr<const City::LoadedCity> city);

}  // namespace Content::Scenes
