// How one side stands to another; the names are used in data files.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

namespace Game::Character::CharacterController {

enum class Relations : int {
    Friendly = 0,
    Neutral = 1,
    Hostile = 2,
};

}  // namespace Game::Character::CharacterController

template <>
struct Game::GlobalComponent::KindOf<Game::Character::CharacterController::Relations>
    : Game::GlobalComponent::EnumKind<Game::Character::CharacterController::Relations> {
    static constexpr std::string_view Name = "Game.Character.CharacterController.Relations";
    static constexpr std::array Members = {
        Member{"Friendly", Type::Friendly},
        Member{"Neutral", Type::Neutral},
        Member{"Hostile", Type::Hostile},
    };
};
