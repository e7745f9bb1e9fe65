// What makes the game's motorbike and bicycle ride: their front and rear wheel colliders with
// the wheel models on them, the motorbike's handlebar and lean, the trigger that throws the
// rider off, and their rides' templates.
#pragma once

namespace Engine {
class SceneObject;
}

namespace Content::Scenes {

inline constexpr const char* MotorbikeRideTemplate = "MotorbikeRide";
inline constexpr const char* BicycleRideTemplate = "BicycleRide";

// Under a motorbike body built with motorbike model data, whose model has "WheelF", "WheelR"
// and "Bars".
void AddMotorbikeRiding(Engine::SceneObject& root);
// Under a bicycle body whose model has "WheelF" and "WheelR".
void AddBicycleRiding(Engine::SceneObject& root);
void RegisterTwoWheelerTemplates();

}  // namespace Content::Scenes
