// The fraction of incoming damage an entity absorbs, per damage type, kept within its limits.
#pragma once

#include <vector>

#include "game/character/damage/DamageType.h"

namespace Game::Character::CharacterController {

class Defence {
public:
    struct DefencePrimitive {
        CharacterController::DamageType DamageType = CharacterController::DamageType::Instant;
        // 0 absorbs nothing, 1 absorbs all.
        float DefenceMultiplier = 0.0f;
    };

    // One entry per damage type that has a defence; a type without one has defence 0.
    std::vector<DefencePrimitive> defencePrimitives;
    // The range every entry is clamped to when written.
    float MinLimit = 0.0f;
    float MaxLimit = 1.0f;

    // Reserves room for entries; nothing else.
    void Init(int capacity);

    // The value of the last entry of the type; 0 without one.
    float GetValue(DamageType type) const;
    // Clamped to the limits, written to the first entry of the type or to a new one.
    void SetValue(DamageType type, float value);

    // Takes the other's limits and values; types the other lacks keep theirs.
    void Set(const Defence& other);
    // Adds the other's limits first, then its values (clamped to the new limits).
    void Add(const Defence& other);
    void Sub(const Defence& other);

    friend Defence operator+(const Defence& a, const Defence& b);
    friend Defence operator-(const Defence& a, const Defence& b);
    friend Defence operator*(const Defence& a, float k);
};

}  // namespace Game::Character::CharacterController
