// The hero's side of the game scene: the hero's body templates, the player manager that sets
// the hero up, the death sequence with its dead panel, black screen and resurrection points
// (the hospital, the police station, the ports of the harbour), the targeting service with its
// crosshair, and in debug builds the cheat panel and the kill key. Numbers and texts come from
// content/data/player.json, the stats from content/data/upgrades.json.
#pragma once

#include <string>
#include <vector>

#include "content/scenes/GameCityBlock.h"
#include "engine/core/Math.h"
#include "engine/json/Json.h"
#include "game/character/stats/UpgradeList.h"

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace Game::Character::CharacterController {
class Player;
}

namespace Content::City {
struct LoadedCity;
}

namespace Content::Scenes {

inline constexpr const char* HeroTemplate = "Hero";
// The same body in other clothes, for the body-switch test of the developers.
inline constexpr const char* HeroInRedTemplate = "HeroInRed";
inline constexpr const char* PlayerSettingsFile = "player.json";
inline constexpr const char* UpgradesFile = "upgrades.json";

// Where the hero stands when the scene starts: at the city block's route, facing down it (+x).
inline constexpr Engine::Vector3 HeroStart{HeroStartX, 0.0f, RouteZ};
inline constexpr float HeroStartHeading = 90.0f;

// The harbour west of the street: its quay edge, its water's surface and its floor.
inline constexpr float HarbourQuayX = -45.0f;
inline constexpr float HarbourSurface = -0.6f;
inline constexpr float HarbourFloor = -7.0f;

// A place the hero comes back at.
struct RespawnPoint {
    // [Units: metres]
    Engine::Vector3 position{0.0f};
    // [Units: degrees about up]
    float heading = 0.0f;
};

struct PlayerSettings {
    // [Units: stamina per second] [Limits: >= 0] sprinting on foot and swimming;
    // [Units: stamina] [Limits: >= 0] per jump.
    float staminaPerSprint = 0.4f;
    float staminaPerSwim = 0.4f;
    float staminaPerJump = 5.0f;
    // [Limits: 0 < value <= 1] the black screen's alpha at which the fade stops.
    float blackScreenLevel = 1.0f;
    // [Units: alpha per frame] [Limits: 0 < value <= 1]
    float fadeSpeed = 0.05f;
    std::string deadMessage = "THE HERO IS DOWN";
    // [Units: seconds] [Limits: >= 0] per typed letter, and with the whole message shown.
    float textTypingDelay = 0.08f;
    float waitingTime = 1.0f;
    bool lostWeaponAfterDead = true;
    // [Units: money] [Limits: >= 0]
    int hospitalCost = 500;
    int policeCost = 1000;
    RespawnPoint hospital{{14.0f, 0.0f, 22.0f}, 180.0f};
    RespawnPoint police{{-14.0f, 0.0f, 22.0f}, 180.0f};
    // [Limits: at least one]
    std::vector<RespawnPoint> ports{{{-43.0f, 0.0f, -33.0f}, 90.0f}};
    // [Units: per second] [Limits: > 0] how fast the aim point follows the crosshair's goal;
    // [Units: seconds] [Limits: > 0] between two probes for the auto-aim target.
    float autoAimPositioningSpeed = 6.0f;
    float aimingUpdateRate = 0.5f;
};

// The whole file or a DataError naming the source and the field.
PlayerSettings ReadPlayerSettings(const Engine::JsonValue& json, const std::string& source);
// The file's settings; a file that can't be read gives the defaults, with an error line.
PlayerSettings LoadPlayerSettings(const std::string& path);

// Every stat with its six values, each stat at most once and every stat the hero reads there,
// or a DataError naming the source and the field.
Game::Character::Stats::UpgradeList ReadUpgradeList(const Engine::JsonValue& json,
                                                    const std::string& source);
// The file's list; a file that can't be read gives every stat a plain value (100 health and
// stamina, factors of 1, nothing else), with an error line.
Game::Character::Stats::UpgradeList LoadUpgradeList(const std::string& path);

// The player's side of a hero's body with its movement driver: its weapons, a path agent, the
// player with its stats and settings from the data files, falling into the ragdoll of the
// template named, and the set-up helper with the initialiser that sets the body up in order.
Game::Character::CharacterController::Player* AddPlayerParts(Engine::SceneObject& body,
                                                             const char* ragdoll);
// The hero's ragdoll.
inline constexpr const char* HeroRagdollTemplate = "HeroRagdoll";

// An object of the scene being built, by its path from a root object ("UI/Canvas/Game"), shown
// or not: nothing of it is searchable before the scene is loaded.
Engine::SceneObject* FindPath(const Engine::Scene& scene, const std::string& path);

void RegisterPlayerTemplates();
// The hero's body, before the camera rig that follows it.
void AddHero();

// The player's services, after the camera rig: the manager that sets the hero up, the death
// sequence, the targeting service and the developers' tools. In the generated city the hero
// comes back before its hospital and its police station; without one, at the settings' points.
void AddPlayer(const City::LoadedCity* city);

}  // namespace Content::Scenes
