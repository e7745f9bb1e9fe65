// What debug builds add to the game scene for the developers: the frame counter over the top of
// the screen, the tests helper aimed at the hero, a button in the pause panel that wipes the
// saved data after asking, and the player's cheat panel, kill button and body-switch test.
// Release builds add nothing.
#pragma once

namespace Engine {
class Scene;
}

namespace Content::Scenes {

// Needs the pause panel of the HUD and the player's HUD.
void AddDeveloperTools(Engine::Scene& scene);

}  // namespace Content::Scenes
