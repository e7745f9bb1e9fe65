// The vehicles of the game scene: the templates of the car, the motorbike, the bicycle, the
// tank, the helicopter and the mech, with their rides' controllers and the hero's driver proxy,
// one of each parked by the street, the hero's sensor that finds them, and the get-in and
// get-out buttons and keys.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine
namespace Game::Character {
class Transformer;
}

namespace Content::Scenes {

inline constexpr const char* CarTemplate = "Car";
inline constexpr const char* MotorbikeTemplate = "Motorbike";
inline constexpr const char* BicycleTemplate = "Bicycle";
inline constexpr const char* TankTemplate = "Tank";
inline constexpr const char* HelicopterTemplate = "Helicopter";
inline constexpr const char* MechTemplate = "Mech";
// Not parked: the traffic's police car, its siren on while a driver sits in it.
inline constexpr const char* PoliceCarTemplate = "PoliceCar";
inline constexpr const char* PlayerDriverStatusTemplate = "PlayerDriverStatus";
// The robot-car: the player's robot body and the car it turns into.
inline constexpr const char* HeroRobotTemplate = "HeroRobot";
inline constexpr const char* TransformerCarTemplate = "TransformerCar";
// The named button of the desktop bindings that gets in and out.
inline constexpr const char* GetInOutButton = "GetInOut";

// Where each vehicle stands parked, in the order of the templates above.
struct ParkedVehicle {
    const char* templateName;
    Engine::Vector3 position;
    // [Units: degrees about up]
    float heading;
};
extern const std::array<ParkedVehicle, 6> ParkedVehicles;

void RegisterVehicleTemplates();
// A robot's car form built on the root, its body and cabin in the given paints: the hero's
// robot-car's model and handling, its health the robot's while the robot drives as it.
void BuildRobotCarForm(Engine::SceneObject& root, const Engine::Color& body,
                       const Engine::Color& cabin);
// The transformer of a robot's body (its model named "Model"): the morph it shows, in the given
// paints, and the box that grows to the car's size during it.
Game::Character::Transformer* AddRobotTransformer(Engine::SceneObject& robot,
                                                  const Engine::Color& core,
                                                  const Engine::Color& plates);
// After the hero and the player's services.
void AddVehicles(Engine::Scene& scene);

}  // namespace Content::Scenes
