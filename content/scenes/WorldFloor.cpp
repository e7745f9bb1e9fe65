/*
 * Puts the floor height on a WorldBounds component, carried by a scene object of its own.
 */
#include "content/scenes/Scenes.h"
#include "engine/core/SceneObject.h"
#include "game/core/world/WorldBounds.h"

namespace Content::Scenes {

void AddWorldFloor(float height) {
    Engine::SceneObject::Create("WorldBounds")->AddComponent<WorldBounds>()->FloorHeight = height;
}

}  // namespace Content::Scenes
