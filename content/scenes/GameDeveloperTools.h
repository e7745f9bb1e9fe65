// What debug builds add to the game scene for the developers: the frame counter over the top of
// the screen, the tests helper aimed at the hero, a button in the pause panel that wipes the
// saved data after asking, the player's cheat panel, kill button and body-switch test, and the
// player set-up window (F7) that sets the current body up again with the powers ticked there.
// Release builds add nothing.
#pragma once

namespace Engine {
class Scene;
}

namespace Content::Scenes {

// Needs the pause panel of the HUD and the player's HUD.
void AddDeveloperTools(Engine::Scene& scene);

}  // namespace Content::Scenes
