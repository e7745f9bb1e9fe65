// What the game scene's builders share: a number of a data file within its limits, and an object
// of a scene still being built, found by its path.
#pragma once

#include <string>

#include "engine/json/JsonReader.h"

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace Content::Scenes {

// The key's number, the fallback when absent; a DataError naming the field outside min..max.
float Number(const Engine::JsonReader& r, const std::string& key, float fallback, float min,
             float max);
// An object of the scene being built, by its path from a root object ("UI/Canvas/Game"), shown
// or not: nothing of it is searchable before the scene is loaded.
Engine::SceneObject* FindPath(const Engine::Scene& scene, const std::string& path);

}  // namespace Content::Scenes
