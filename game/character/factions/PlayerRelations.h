// The player's standing with one faction: a number whose thresholds make it hostile, neutral or
// friendly.
#pragma once

#include "game/character/factions/Faction.h"
#include "game/character/factions/Relations.h"

namespace Game::Character::CharacterController {

class PlayerRelations {
public:
    static constexpr float HostileRelationsTreshold = -10.0f;
    static constexpr float FriendlyRelationsTreshold = 10.0f;
    // Points of the police value per wanted star.
    static constexpr float OneStarWeight = 2.0f;

    Faction NpcFaction = Faction::NoneFaction;
    float RelationValue = 0.0f;

    Relations CurrentRelations() const;
    // Hostile sets -10, Neutral 0, Friendly 10.
    void SetCurrentRelations(Relations relations);
    // Without any limit.
    void ChangeRelationValue(float value) { RelationValue += value; }
};

}  // namespace Game::Character::CharacterController
