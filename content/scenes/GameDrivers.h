// The NPC drivers of the game scene's vehicles: the seated driver (its posed model, its hit box,
// the pedestrian who steps out in its place) and the police car whose siren runs while one sits
// in it, driven by a police officer. Traffic seats them; SeatDriver seats one in any vehicle.
#pragma once

namespace Game::Vehicle {
class Autopilot;
class DrivableVehicle;
class DummyDriver;
}  // namespace Game::Vehicle

namespace Content::Scenes {

inline constexpr const char* DummyDriverTemplate = "DummyDriver";
inline constexpr const char* SeatedDriverTemplate = "SeatedDriver";
inline constexpr const char* DriverHitBoxTemplate = "DriverHitBox";
// The police car's driver: a seated officer who steps out as one.
inline constexpr const char* PoliceDriverTemplate = "PoliceDummyDriver";
inline constexpr const char* PoliceSeatedDriverTemplate = "PoliceSeatedDriver";
// The AI driver that chases the player with a car, its sensors round the car.
inline constexpr const char* PoliceAutopilotTemplate = "PoliceAutopilot";
// The AI driver of a civil car, with the box ahead of the car that stops it.
inline constexpr const char* TrafficDriverTemplate = "TrafficDriver";

// An autopilot's sensor boxes and navigator, for one built on a template's root.
void EquipAutopilot(Game::Vehicle::Autopilot& pilot);
// After the NPC and vehicle templates.
void RegisterDriverTemplates();
// A driver of the template from the pool seated in the vehicle; null when the pool has none.
Game::Vehicle::DummyDriver* SeatDriver(Game::Vehicle::DrivableVehicle& vehicle,
                                       const char* driverTemplate = DummyDriverTemplate);
// An autopilot from the pool set on the vehicle to chase the player; null when none is left.
Game::Vehicle::Autopilot* StartChase(Game::Vehicle::DrivableVehicle& vehicle);

}  // namespace Content::Scenes
