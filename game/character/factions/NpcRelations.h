// One entry of the table of relations between two NPC factions; the pair matches in either
// order.
#pragma once

#include "game/character/factions/Faction.h"
#include "game/character/factions/Relations.h"

namespace Game::Character::CharacterController {

struct NpcRelations {
    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;

    bool Matches(Faction a, Faction b) const {
        return (FirstFaction == a && SecondFaction == b) ||
               (FirstFaction == b && SecondFaction == a);
    }
};

}  // namespace Game::Character::CharacterController
