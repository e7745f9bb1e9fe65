// The city's enemy robot-cars: a steel robot in its car form, red-plated with glowing eyes so a
// player tells it from the traffic, that the traffic sends after the hero by his level. It stops
// by him and the robot turns out of it to fight; dead or gone, the robot frees its car's slot.
#pragma once

namespace Game::Traffic {
class TrafficManager;
}

namespace Content::Scenes {

inline constexpr const char* EnemyRobotTemplate = "EnemyTransformerRobot";
inline constexpr const char* EnemyRobotCarTemplate = "EnemyTransformerCar";
inline constexpr const char* TransformerAutopilotTemplate = "TransformerAutopilot";
// [Units: seconds] before the first robot-car, and between robot-cars once the level's cap is
// reached.
inline constexpr float TransformerSpawnCooldown = 30.0f;

// After the NPC, vehicle and driver templates.
void RegisterTransformerTemplates();
// Gives the traffic its robot-cars and their autopilot, before it wakes.
void AddTransformerCars(Game::Traffic::TrafficManager& traffic);

}  // namespace Content::Scenes
