// What the game scene's builders share in reading their data files: a number within its limits.
#pragma once

#include <string>

#include "engine/json/JsonReader.h"

namespace Content::Scenes {

// The key's number, the fallback when absent; a DataError naming the field outside min..max.
float Number(const Engine::JsonReader& r, const std::string& key, float fallback, float min,
             float max);

}  // namespace Content::Scenes
