// The point-sound clip table of the game scene, read from a data file.
#pragma once

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/core/sound/PointSoundManager.h"

namespace Content::Audio {

struct PointSoundEntry {
    std::string name;
    Game::GlobalComponent::TypeOfSound type = Game::GlobalComponent::TypeOfSound::None;
    // A clip made in code (SynthClip).
    std::string clip;
    float volume = 1.0f;
    // The object template to play it through; empty for the player's default.
    std::string templateName;
};

struct PointSoundTable {
    // The player's factor against the effects volume.
    float volume = 1.0f;
    std::vector<PointSoundEntry> entries;
};

// The whole table or a DataError naming the source and the field: never a part of it.
PointSoundTable ReadPointSoundTable(const Engine::JsonValue& json, const std::string& source);
PointSoundTable LoadPointSoundTable(const std::string& path);
// The player's entries: clips made, templates looked up in the current world.
std::vector<Game::GlobalComponent::PointSoundManager::AudioClipConfig> ClipConfigs(
    const PointSoundTable& table);

}  // namespace Content::Audio
