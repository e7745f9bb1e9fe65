// What the damage model adds to the game scene: the faction manager with its relation tables
// and the wanted stars, the level service, the event hub, and the blood, sparks and explosion
// effects with their pooled burst templates.
#pragma once

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/character/factions/NpcRelations.h"
#include "game/character/factions/PlayerRelations.h"

namespace Content::Scenes {

// The blood burst shown at each hit on flesh, taken from the pool.
inline constexpr const char* BloodBurstTemplate = "BloodBurst";

struct FactionTable {
    std::vector<Game::Character::CharacterController::PlayerRelations> playerDefaults;
    std::vector<Game::Character::CharacterController::NpcRelations> npcRelations;
};

// The whole table or a DataError naming the source and the field.
FactionTable ReadFactionTable(const Engine::JsonValue& json, const std::string& source);
FactionTable LoadFactionTable(const std::string& path);

void RegisterCombatTemplates();
void AddCombat();

}  // namespace Content::Scenes
