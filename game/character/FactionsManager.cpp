/*
 * Wipes the saved faction relations, which lie in the profile under two keys, factions and values,
 * cleared together.
 */
#include "game/character/FactionsManager.h"

#include "game/core/profile/BaseProfile.h"

namespace Game::Character::CharacterController {

void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray(PlayerRelationsValuesArrayName);
}

}  // namespace Game::Character::CharacterController
