// Which burst a hit shows where it lands.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

namespace Game::Character::CharacterController {

// Selects the branch that HitEntity::SpecifficEffect takes; entities start out with Blood. A new
// value needs a case in that switch and an entry in the name table below.
enum class HitEffectType : int {
    Blood = 0,
    Sparks = 1,
};

}  // namespace Game::Character::CharacterController

template <>
struct Game::GlobalComponent::KindOf<Game::Character::CharacterController::HitEffectType>
    : Game::GlobalComponent::EnumKind<Game::Character::CharacterController::HitEffectType> {
    static constexpr std::string_view Name = "Game.Character.CharacterController.HitEffectType";
    static constexpr std::array Members = {
        Member{"Blood", Type::Blood},
        Member{"Sparks", Type::Sparks},
    };
};
