// The sides a character or vehicle can belong to; the names are used in data files.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

namespace Game::Character::CharacterController {

// The player's saved relations hold these numbers, so renumbering a side would make an existing
// save load under another one. FactionsManager accepts saved numbers from NoneFaction up to
// Transformer: a side added after 9 needs that check widened.
enum class Faction : int {
    NoneFaction = 0,
    Player = 1,
    Civilian = 2,
    Gang = 3,
    Police = 4,
    Military = 5,
    Rednecks = 6,
    Mafia = 7,
    Yakuza = 8,
    Transformer = 9,
};

}  // namespace Game::Character::CharacterController

// Pairs the values with their text names. The rows are written by hand, so a new side needs one
// here too.
template <>
struct Game::GlobalComponent::KindOf<Game::Character::CharacterController::Faction>
    : Game::GlobalComponent::EnumKind<Game::Character::CharacterController::Faction> {
    static constexpr std::string_view Name = "Game.Character.CharacterController.Faction";
    static constexpr std::array Members = {
        Member{"NoneFaction", Type::NoneFaction}, Member{"Player", Type::Player},
        Member{"Civilian", Type::Civilian},       Member{"Gang", Type::Gang},
        Member{"Police", Type::Police},           Member{"Military", Type::Military},
        Member{"Rednecks", Type::Rednecks},       Member{"Mafia", Type::Mafia},
        Member{"Yakuza", Type::Yakuza},           Member{"Transformer", Type::Transformer},
    };
};
