// The hero's powers in the game scene: telekinesis and the super kick on his body with their
// on-screen buttons, the props of the yard beside the start to lift and kick, and the upgrade
// screen that spends the points of level-ups on the stats. Numbers, tables and the screen's
// groups come from content/data/powers.json.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Json.h"
#include "game/character/body/ForceMultipliers.h"
#include "game/character/stats/StatsList.h"
#include "game/character/stats/UpgradeManager.h"

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace Game::Character::CharacterController {
class Player;
}

namespace Content::Scenes {

inline constexpr const char* PowersFile = "powers.json";

struct PowerSettings {
    // Telekinesis. [Units: stamina per frame] [Limits: >= 0] while holding; [Units: metres]
    // [Limits: > 0] the hold point ahead and the sphere cast's radius and start.
    float staminaPerFrame = 0.5f;
    float holdOffset = 3.0f;
    bool sphereCast = false;
    float sphereCastRadius = 1.0f;
    float sphereCastOffset = 5.0f;
    // Per upgrade level 0..5 [Units: kilograms] and [Units: newton seconds] [Limits: >= 0].
    std::vector<int> massCanAttract{60, 120, 250, 500, 1000, 2000};
    std::vector<int> stayImpulseCanAttract{200, 500, 1000, 2000, 4000, 8000};
    // [Units: particle size per metre of extents] [Limits: > 0]
    float targetParticleSize = 0.6f;

    // Super kick. [Units: seconds] [Limits: 0..5] from the press to the hit.
    float kickDelay = 0.5f;
    // [Limits: >= 0]
    float kickDamage = 100.0f;
    float horizontalPushForce = 700.0f;
    float verticalPushForce = 250.0f;
    bool ignoreMass = true;
    // [Units: stamina] [Limits: >= 0]
    int kickStamina = 50;
    ForceMultipliers multipliers;
    // [Units: metres] [Limits: > 0] the kick trigger's box and how far ahead of the feet its
    // centre sits.
    Engine::Vector3 triggerSize{1.6f, 1.6f, 1.8f};
    float triggerAhead = 1.1f;

    // The upgrade screen: [Limits: 1..50, rising] the player level that lets a stat leave each
    // upgrade level, and its groups of stats.
    std::vector<int> levelPerStatLevel{1, 3, 5, 8, 12};
    struct Group {
        Game::Character::Stats::PanelsList type = Game::Character::Stats::PanelsList::none;
        std::string name;
        std::vector<StatsList> stats;
    };
    std::vector<Group> panels;

    // The yard's props: a loose body, or a pseudo-dynamic prop that a power or a kick knocks
    // loose. [Units: metres, kilograms, newton seconds]
    struct Prop {
        std::string name;
        std::string layer = "SmallDynamic";
        Engine::Vector3 position{0.0f};
        Engine::Vector3 size{1.0f};
        float mass = 20.0f;
        float stayImpulse = 1000.0f;
        bool pseudoDynamic = false;
        Engine::Color color{0.6f, 0.4f, 0.2f, 1.0f};
    };
    std::vector<Prop> props;
};

// The whole file or a DataError naming the source and the field.
PowerSettings ReadPowerSettings(const Engine::JsonValue& json, const std::string& source);
// The file's settings; a file that can't be used gives the shipped settings, with an error line
// (the defaults, with no props and no groups, only when the shipped ones fail too).
PowerSettings LoadPowerSettings(const std::string& path);

// Telekinesis and the kick trigger on a hero's body, told to the player.
void AddHeroPowers(Engine::SceneObject& body, Game::Character::CharacterController::Player& player);
// After the hero and the controls: the buttons given to the hero's powers, the yard's props and
// the upgrade screen.
void AddPowers(const Engine::Scene& scene);

}  // namespace Content::Scenes
