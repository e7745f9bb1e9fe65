// The kinds of one-shot sounds played at world points.
#pragma once

#include <array>
#include <cstdint>

#include "game/core/serialization/KindOf.h"

namespace Game::GlobalComponent {

enum class TypeOfSound : int32_t {
    None = -1,
    Explosion = 0,
    hit = 1,
    CarHit = 2,
    CarHitHuman = 3,
    CarHitCar = 4,
    Klaxon = 5,
    StrongCarHit = 6,
    KickHumen = 7,
    KickCar = 8,
    KickObj = 9,
    NormalLanding = 10,
    HardLanding = 11,
    RopeShoot = 12,
    Mech = 13,
    TransformationMain = 14,
    GetAchievment = 15,
    GetCollectionItem = 16,
    Fail = 17,
};

template <>
struct KindOf<TypeOfSound> : EnumKind<TypeOfSound> {
    static constexpr std::string_view Name = "Game.GlobalComponent.TypeOfSound";
    static constexpr std::array Members = {
        Member{"None", Type::None},
        Member{"Explosion", Type::Explosion},
        Member{"hit", Type::hit},
        Member{"CarHit", Type::CarHit},
        Member{"CarHitHuman", Type::CarHitHuman},
        Member{"CarHitCar", Type::CarHitCar},
        Member{"Klaxon", Type::Klaxon},
        Member{"StrongCarHit", Type::StrongCarHit},
        Member{"KickHumen", Type::KickHumen},
        Member{"KickCar", Type::KickCar},
        Member{"KickObj", Type::KickObj},
        Member{"NormalLanding", Type::NormalLanding},
        Member{"HardLanding", Type::HardLanding},
        Member{"RopeShoot", Type::RopeShoot},
        Member{"Mech", Type::Mech},
        Member{"TransformationMain", Type::TransformationMain},
        Member{"GetAchievment", Type::GetAchievment},
        Member{"GetCollectionItem", Type::GetCollectionItem},
        Member{"Fail", Type::Fail},
    };
};

}  // namespace Game::GlobalComponent
