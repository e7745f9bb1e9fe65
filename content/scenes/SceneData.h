// What the game scene's builders share in reading their data files: a number or a triple of
// numbers within their limits.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/json/JsonReader.h"

namespace Content::Scenes {

// The key's number, the fallback when absent; a DataError naming the field outside min..max.
float Number(const Engine::JsonReader& r, const std::string& key, float fallback, float min,
             float max);

// The key's x, y and z, each within min..max; a DataError when absent or out of limits.
Engine::Vector3 Triple(const Engine::JsonReader& r, const std::string& key, float min, float max);
// The same, the fallback when absent.
Engine::Vector3 Triple(const Engine::JsonReader& r, const std::string& key,
                       const Engine::Vector3& fallback, float min, float max);

}  // namespace Content::Scenes
