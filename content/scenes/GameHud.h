// What the HUD adds to the game scene under "UI/Canvas/Game": the player's values (health and
// stamina bars, experience, money and gems, the upgrade badge), the level's timer and score,
// the screen marks, the tooltip, and the panels that end a level, won with its stars or lost.
#pragma once

#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "game/controls/marks/MarkListBase.h"

namespace Engine {
class Scene;
}

namespace Content::Scenes {

// The copy every dynamic screen mark is made from.
inline constexpr const char* MarkIconTemplate = "UIMarkSimple";
// The kind of the static mark over the marked quest's target.
inline constexpr const char* QuestMarkType = "Quest";

// The kinds of screen marks of content/data/marks.json; refused whole, naming the field, when
// anything is wrong.
std::shared_ptr<MarkListBase> ReadMarkList(const Engine::JsonValue& json,
                                           const std::string& source);
std::shared_ptr<MarkListBase> LoadMarkList(const std::string& path);

void RegisterHudTemplates();
// Needs "UI/Canvas/Game" (the on-screen controls) and, for its marks, the game camera.
void AddGameHud(Engine::Scene& scene);

}  // namespace Content::Scenes
