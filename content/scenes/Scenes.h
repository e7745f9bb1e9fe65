// Builders of the game's scenes.
#pragma once

namespace Content::Scenes {

void RegisterGame();
// Showcases of the engine layer: rendering, input, UI and sound; physics, paths, animation.
void RegisterEngineShowcase();
void RegisterPhysicsShowcase();

}  // namespace Content::Scenes
