// What arms the game's helicopter: its minigun under the nose and its rocket pods either side,
// the points they fire from, and the templates of its guns' controller and of the two weapons,
// which never run out of ammunition and reload on their own.
#pragma once

namespace Engine {
class SceneObject;
}

namespace Content::Scenes {

inline constexpr const char* HelicopterGunsTemplate = "HelicopterGuns";
inline constexpr const char* HelicopterMinigunTemplate = "HelicopterMinigun";
inline constexpr const char* HelicopterRocketsTemplate = "HelicopterRockets";

// Under a helicopter body whose model is its "Model" child.
void AddHelicopterGuns(Engine::SceneObject& root);
void RegisterHelicopterTemplates();

}  // namespace Content::Scenes
