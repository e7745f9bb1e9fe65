// The kinds of damage; entities defend against each kind on its own.
#pragma once

#include <array>

#include "game/core/serialization/KindOf.h"

namespace Game::Character::CharacterController {

// Numbers the kinds of damage and, below, pairs each with its text name. Defence finds its entries
// by comparing these values, and HitEntity uses Instant for a forced death and as the state of a
// fresh life.
enum class DamageType : int {
    Instant = 0,
    MeleeHit = 1,
    Bullet = 2,
    Explosion = 3,
    Water = 4,
    Collision = 5,
    Energy = 6,
};

}  // namespace Game::Character::CharacterController

template <>
struct Game::GlobalComponent::KindOf<Game::Character::CharacterController::DamageType>
    : Game::GlobalComponent::EnumKind<Game::Character::CharacterController::DamageType> {
    static constexpr std::string_view Name = "Game.Character.CharacterController.DamageType";
    // Written by hand: a kind added to the enum needs its own entry here to have a name.
    static constexpr std::array Members = {
        Member{"Instant", Type::Instant}, Member{"MeleeHit", Type::MeleeHit},
        Member{"Bullet", Type::Bullet},   Member{"Explosion", Type::Explosion},
        Member{"Water", Type::Water},     Member{"Collision", Type::Collision},
        Member{"Energy", Type::Energy},
    };
};
