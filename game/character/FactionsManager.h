// Relations between the player and the factions; so far only the clearing of the saved
// relations, which the progress reset needs.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Game::Character::CharacterController {

class FactionsManager : public Engine::Component {
public:
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";

    // Clears both saved arrays (part of the progress reset).
    static void ClearPlayerRelations();
};

}  // namespace Game::Character::CharacterController
