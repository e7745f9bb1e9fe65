// The kill combos of the game scene: the combo manager, its meter over the HUD (the banner
// "X3 COMBO with ..." and the time left in the window) and the rewards a series of kills
// brings. Numbers come from content/data/combos.json.
#pragma once

#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace Engine {
class Scene;
}

namespace Content::Scenes {

inline constexpr const char* CombosFile = "combos.json";

struct ComboSettings {
    enum class Effect { ExperienceBurst, HPRegen };
    struct Trigger {
        // [Limits: 1..1000] kills in the series.
        int multiplier = 3;
        Effect effect = Effect::ExperienceBurst;
    };
    // [Units: seconds] [Limits: 0.1..600] the window when not computed from the pedestrians.
    float windowSeconds = 3.0f;
    bool windowFromPedestrians = true;
    // [Limits: 0.01..10]
    float windowFactor = 1.0f;
    // [Units: seconds] [Limits: 0..10]
    float meterCooldown = 0.01f;
    // [Limits: at most 16]
    std::vector<Trigger> triggers{{3, Effect::ExperienceBurst}, {5, Effect::HPRegen}};
};

// The whole settings or a DataError naming the source and the field.
ComboSettings ReadComboSettings(const Engine::JsonValue& json, const std::string& source);
// The file's settings; the built-in ones, with a logged error, when it is missing or bad.
ComboSettings LoadComboSettings(const std::string& path);

// After the HUD.
void AddCombos(const Engine::Scene& scene);

}  // namespace Content::Scenes
