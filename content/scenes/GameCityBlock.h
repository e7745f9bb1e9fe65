// A block of the city in the game scene to run, jump and climb in: a street with the pool, a
// raised pavement behind its kerb, low, medium and high obstacles, a building whose wall the hero
// climbs, a tower and a tall back wall. The hero's movement, its animator controller and its
// tuning come from content data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace Engine {
class AnimatorController;
}

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace Game::Character::CharacterController {
class AnimationController;
class Player;
}  // namespace Game::Character::CharacterController

namespace Content::Scenes {

// The hero's suit.
inline constexpr Engine::Color Suit{0.16f, 0.27f, 0.72f, 1.0f};
inline constexpr const char* HeroAnimatorFile = "hero_animator.json";
inline constexpr const char* HeroMovementFile = "hero_movement.json";

// The block's route runs along +x at z = RouteZ: the hero starts on the street, the kerb rises
// to the pavement at KerbX, then come the low and the medium obstacle (their faces at these x)
// and the building's wall. Heights are above the pavement; the high and the topmost obstacle
// stand beside the route, behind it seen from the south.
inline constexpr float RouteZ = -36.0f;
inline constexpr float HeroStartX = -34.0f;
inline constexpr float KerbX = -18.0f;
inline constexpr float KerbHeight = 0.15f;
inline constexpr float LowObstacleX = 4.0f, LowObstacleHeight = 0.9f;
inline constexpr float MediumObstacleX = 12.0f, MediumObstacleHeight = 1.4f;
inline constexpr float HighObstacleHeight = 2.5f, TopObstacleHeight = 3.0f;
inline constexpr float ClimbWallX = 20.0f, ClimbWallHeight = 6.0f;

// What the hero's data file sets; the defaults are the file's own values.
struct HeroTuning {
    // [Units: metres] [Limits: > 0, 2 x radius <= height] the capsule.
    float height = 1.8f;
    float radius = 0.3f;
    // [Units: kg] [Limits: > 0]
    float mass = 75.0f;
    std::vector<std::string> groundLayers{"Terrain", "SimpleStaticObject", "ComplexStaticObject"};
    std::vector<std::string> obstacleLayers{"SimpleStaticObject", "ComplexStaticObject"};
    std::vector<std::string> wallLayers{"SimpleStaticObject", "ComplexStaticObject"};
    // [Units: metres] [Limits: >= 0, > 0] where the ground ray starts above the feet, its length.
    float sensorRayStart = 0.3f;
    float sensorRayLength = 0.6f;
    // [Units: metres] [Limits: 0 < lower < upper] heights of the wall feelers.
    float wallSensorLower = 0.9f;
    float wallSensorUpper = 1.85f;
    // [Units: fixed steps] [Limits: > 0] smoothing time of the pull onto an obstacle.
    float climbSmoothingLow = 4.0f;
    float climbSmoothingMedium = 6.0f;
    // [Limits: >= 0] friction while moving and while standing.
    float movingFriction = 0.0f;
    float standingFriction = 1.0f;
    bool climbWalls = true;
    // A superhero lands on his feet whatever the height: the camera feels it, the body does not.
    bool superheroLandings = true;
    // The powers of flight and of the rope.
    bool superFly = true;
    bool rope = true;
    // [Units: metres] [Limits: > 0] clear drop a fast fall needs to become a glide.
    float glideMinHeight = 5.0f;
    // [Units: metres per second] [Limits: > 0] flight and sprint-flight speeds before the stats.
    float flySpeed = 10.0f;
    float flySprintSpeed = 30.0f;
    // [Units: metres] [Limits: > 0] above it a flight hurts; over the city's tallest roofs.
    float flyMaxHeight = 100.0f;
    // [Units: metres] [Limits: > 0] the rope's horizontal reach and its reach along any slope.
    float ropeReach = 100.0f;
    float ropeLongestReach = 200.0f;
    // [Units: stamina] [Limits: >= 0] per rope flight or drag.
    float ropeStaminaCost = 10.0f;
    // What the rope drags, and what its shot does not pass.
    std::vector<std::string> ropeDragLayers{"SmallDynamic", "BigDynamic", "Character", "Ragdoll",
                                            "Vehicle"};
    std::vector<std::string> ropeStopLayers{"Terrain"};
};

// A DataError names the file and the field of anything wrong.
HeroTuning ReadHeroTuning(const Engine::JsonValue& json, const std::string& source);
// The data file's tuning; a file that can't be read gives the defaults, with an error line.
HeroTuning LoadHeroTuning(const std::string& path);

// The hero's controller from its data file, read once; the humanoid locomotion controller,
// with an error line, when the file can't be read.
std::shared_ptr<const Engine::AnimatorController> HeroController();

// Gives a humanoid body the hero's movement driver (animating in the fixed step), tuned, with
// its ground and wall sensors, and tags it "Player".
Game::Character::CharacterController::AnimationController* EquipHero(Engine::SceneObject& hero,
                                                                     const HeroTuning& tuning);
// A hero's body, set up and standing at the place and heading (degrees about up): a humanoid
// body equipped as the hero, with the player's component, on the "Character" layer.
Game::Character::CharacterController::Player* BuildHero(const std::string& name,
                                                        const Engine::Vector3& at, float heading,
                                                        const HeroTuning& tuning);

// The block; the hero comes to its start, facing down the route.
void AddCityBlock();

// The hero's flight and rope buttons on the controls, the speed lines before the camera and the
// sparks of the flight; after the player's set-up.
void AddFlightAndRope(const Engine::Scene& scene);

}  // namespace Content::Scenes
