// The garage of the game scene: south of the hero's start, it keeps the player's main vehicle,
// with the vehicle items it chooses among.
#pragma once

#include "engine/core/Math.h"

namespace Content::Scenes {

// [Units: metres] the middle of the garage's floor; its open side faces the start.
inline constexpr Engine::Vector3 GaragePosition{-24.0f, 0.0f, -64.0f};
// The vehicle items; the car is the default main vehicle.
inline constexpr int CarItemId = 400;
inline constexpr int MotorbikeItemId = 401;
inline constexpr int BicycleItemId = 402;

// After the vehicles' templates are registered.
void AddGarage();

}  // namespace Content::Scenes
