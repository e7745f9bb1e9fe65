// What blows up in the game scene: the pooled explosion, rocket, homing rocket and area grenade
// templates with the burning area the grenade leaves, red barrels that explode when shot, and a
// fire that burns whoever stands in it. Numbers and places come from content/data/explosives.json.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace Content::Scenes {

inline constexpr const char* ExplosionTemplate = "Explosion";
inline constexpr const char* RocketTemplate = "Rocket";
inline constexpr const char* HomingRocketTemplate = "HomingRocket";
inline constexpr const char* AreaGrenadeTemplate = "AreaGrenade";
inline constexpr const char* GrenadeAreaTemplate = "GrenadeArea";
inline constexpr const char* ExplosivesFile = "explosives.json";

struct ExplosivesSettings {
    struct Blast {
        // [Units: metres] [Limits: 0.1..50]
        float range = 6.0f;
        // [Units: damage] [Limits: 0..10000] at the centre.
        float damage = 100.0f;
        // [Units: newton seconds] [Limits: 0..100000] at the centre.
        float force = 1000.0f;
    };
    struct Shot {
        Blast blast;
        // [Units: damage] [Limits: 0..10000] of a direct hit.
        float projectileDamage = 0.0f;
    };
    struct Area {
        // [Units: seconds] [Limits: 0..600] 0: burns for good.
        float duration = 0.0f;
        // [Units: metres] [Limits: 0.1..20, min <= max]
        float minRadius = 1.0f;
        float maxRadius = 1.0f;
        // [Units: metres per second] [Limits: -20..20]
        float growPerSecond = 0.0f;
        // [Units: damage] [Limits: 0..10000]
        float damagePerTic = 10.0f;
        // [Units: seconds] [Limits: 0.05..60]
        float ticPeriod = 1.0f;
    };

    Blast explosion;
    Blast barrelBlast{6.0f, 150.0f, 1200.0f};
    // [Units: health] [Limits: 1..10000]
    float barrelHealth = 30.0f;
    // [Units: metres] [Limits: 0.1..5]
    Engine::Vector3 barrelSize{0.7f, 1.0f, 0.7f};
    Engine::Color barrelColor{0.78f, 0.12f, 0.08f, 1.0f};
    // [Limits: at most 64 barrels, each within 10 km of the origin]
    std::vector<Engine::Vector3> barrels;
    Engine::Vector3 burningAreaPosition{-41.0f, 0.0f, -32.0f};
    Area burningArea{0.0f, 1.5f, 1.5f, 0.0f, 10.0f, 1.0f};
    Area grenadeArea{6.0f, 1.0f, 3.0f, 1.0f, 15.0f, 1.0f};
    Shot rocket{{5.0f, 100.0f, 1000.0f}, 40.0f};
    Shot grenade{{3.0f, 40.0f, 600.0f}, 10.0f};
};

// The whole settings or a DataError naming the source and the field.
ExplosivesSettings ReadExplosivesSettings(const Engine::JsonValue& json, const std::string& source);
// The file's settings; the built-in ones, with a logged error, when it is missing or bad.
ExplosivesSettings LoadExplosivesSettings(const std::string& path);

void RegisterExplosivesTemplates();
// The barrels and the fire; the hero's landing explosion.
void AddExplosives();

}  // namespace Content::Scenes
