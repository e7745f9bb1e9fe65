// The kinds of one-shot sounds played at world points.
#pragma once

#include <array>
#include <cstdint>

#include "game/core/serialization/KindOf.h"

namespace Game::GlobalComponent {

// Each value once: its name is also its stored name.
#define OVERCITY_TYPES_OF_SOUND(X) \
    X(None, -1)                    \
    X(Explosion, 0)                \
    X(hit, 1)                      \
    X(CarHit, 2)                   \
    X(CarHitHuman, 3)              \
    X(CarHitCar, 4)                \
    X(Klaxon, 5)                   \
    X(StrongCarHit, 6)             \
    X(KickHumen, 7)                \
    X(KickCar, 8)                  \
    X(KickObj, 9)                  \
    X(NormalLanding, 10)           \
    X(HardLanding, 11)             \
    X(RopeShoot, 12)               \
    X(Mech, 13)                    \
    X(TransformationMain, 14)      \
    X(GetAchievment, 15)           \
    X(GetCollectionItem, 16)       \
    X(Fail, 17)

// Turns the list above into an enum with fixed 32-bit values, where None is -1 and the real kinds
// run from 0 to 17. A new kind needs one more X entry with an unused name and number.
enum class TypeOfSound : int32_t { OVERCITY_TYPES_OF_SOUND(OVERCITY_ENUM_VALUE) };

}  // namespace Game::GlobalComponent

// Fed by the same list, so names and values here cannot drift from the enum. Stands outside the
// namespace, hence the full type name.
OVERCITY_ENUM_KIND(Game::GlobalComponent::TypeOfSound, "Game.GlobalComponent.TypeOfSound",
                   OVERCITY_TYPES_OF_SOUND)
