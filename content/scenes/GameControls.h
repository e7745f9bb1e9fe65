// What the on-screen controls add to the game scene: under "UI/Canvas/Game", the control panels
// of "Controls" (the hero walking and flying, car, motorbike, bicycle, tank, helicopter and mech),
// laid out for thumbs on a phone held sideways and usable with a mouse, and the danger warning.
#pragma once

namespace Content::Scenes {

// The names of the panels under "UI/Canvas/Game/Controls", by the kind they serve.
inline constexpr const char* HeroPanel = "Character";
inline constexpr const char* CarPanel = "Car";
inline constexpr const char* MotoPanel = "Moto";
inline constexpr const char* BikePanel = "Bike";
inline constexpr const char* TankPanel = "Tank";
inline constexpr const char* CopterPanel = "Copter";
inline constexpr const char* MechPanel = "Mech";

void AddGameControls();

}  // namespace Content::Scenes
