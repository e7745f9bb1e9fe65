/*
 * Turns the player's numeric standing into a relation and back, using the same thresholds both
 * ways so that a relation just set reads back unchanged.
 */
#include "game/character/factions/PlayerRelations.h"

namespace Game::Character::CharacterController {

// Both thresholds are inclusive: -10 is already Hostile and 10 Friendly, while -9.5 is Neutral.
Relations PlayerRelations::CurrentRelations() const {
    if (RelationValue <= HostileRelationsTreshold) return Relations::Hostile;
    if (RelationValue >= FriendlyRelationsTreshold) return Relations::Friendly;
    return Relations::Neutral;
}

void PlayerRelations::SetCurrentRelations(Relations relations) {
    switch (relations) {
        case Relations::Hostile:
            RelationValue = HostileRelationsTreshold;
            break;
        case Relations::Neutral:
            RelationValue = 0.0f;
            break;
        case Relations::Friendly:
            RelationValue = FriendlyRelationsTreshold;
            break;
    }
}

}  // namespace Game::Character::CharacterController
