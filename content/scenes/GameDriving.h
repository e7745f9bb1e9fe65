// What makes the game's cars drive: wheel colliders under the body with the steered front pair,
// wheel shapes that follow them, taillights, the engine loops and the car's ride template.
#pragma once

namespace Engine {
class SceneObject;
}

namespace Content::Scenes {

inline constexpr const char* CarRideTemplate = "CarRide";

// The car's wheel set, under a car body built with its model data (a car's).
struct CarWheelSet {
    // [Units: metres] half the track, half the wheelbase, wheel radius; the wheels' top of
    // travel above the body's origin.
    float halfTrack = 0.9f;
    float halfWheelbase = 1.35f;
    float radius = 0.38f;
    float top = 0.45f;
    // [Units: metres] of the taillights, beside the middle and behind it, and their height.
    float lightsApart = 0.7f;
    float lightsBehind = 2.1f;
    float lightsHeight = 0.95f;
};

void AddCarDriving(Engine::SceneObject& root, const CarWheelSet& set = {});
void RegisterDrivingTemplates();

}  // namespace Content::Scenes
