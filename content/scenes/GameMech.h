// What makes the game's mech walk: its legs, upper body and guns' mounts, the animator whose
// root motion walks and turns it (sitting while parked), and the big mech's ride template.
#pragma once

namespace Engine {
class SceneObject;
}

namespace Content::Scenes {

inline constexpr const char* MechRideTemplate = "MechRide";

// Builds the model and the walker under a mech body.
void AddMechWalking(Engine::SceneObject& root);
void RegisterMechTemplates();

}  // namespace Content::Scenes
