// What the platform's quality levels 6 to 9 (the game's Low, Mid, High and Ultra) stand for in
// the renderer, read from a data file.
#pragma once

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/render/QualitySettings.h"

namespace Content::Scenes {

struct QualityLevelEntry {
    int index = 0;
    Engine::QualityLevel level;
};

// Every entry, or a DataError naming the source and the field.
std::vector<QualityLevelEntry> ReadQualityLevels(const Engine::JsonValue& json,
                                                 const std::string& source);
// Sets the levels of the content's data file on the platform; a bad file is refused whole with
// an error line and the built-in levels stay.
void ApplyQualityLevels();

}  // namespace Content::Scenes
