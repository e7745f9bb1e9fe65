// What the screen effects add to the game scene: the underwater look over the game camera, the
// cross-hatch drawing look on it (off until switched on), and the sky that turns slowly.
#pragma once

namespace Engine {
class Scene;
}

namespace Content::Scenes {

// [Units: metres] How far one sees under water.
inline constexpr float UnderwaterFogDistance = 18.0f;

// Needs the game camera.
void AddScreenEffects(Engine::Scene& scene);

}  // namespace Content::Scenes
