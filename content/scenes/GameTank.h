// What makes the game's tank drive: two rows of wheel colliders under its tracks with the road
// wheels, idlers and track links drawn on them, the tower on its hinge with the barrel and its
// muzzle, the exhaust and the dirt its tracks throw up, and the tank's ride template.
#pragma once

namespace Engine {
class SceneObject;
}

namespace Content::Scenes {

inline constexpr const char* TankRideTemplate = "TankRide";

// Builds the model and the running gear under a tank body.
void AddTankDriving(Engine::SceneObject& root);
void RegisterTankTemplates();

}  // namespace Content::Scenes
