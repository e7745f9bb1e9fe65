/*
 * Keeps the defences as a short list that is searched linearly. The other methods and the
 * operators write values through SetValue, which clamps to the limits in force at that moment, so
 * Set and Add settle the limits before they touch any value. The operators work on a fresh object
 * and leave their operands unchanged.
 */
#include "game/character/damage/Defence.h"

#include <algorithm>

namespace Game::Character::CharacterController {

void Defence::Init(int capacity) {
    if (capacity > 0) defencePrimitives.reserve(static_cast<size_t>(capacity));
}

float Defence::GetValue(DamageType type) const {
    for (auto it = defencePrimitives.rbegin(); it != defencePrimitives.rend(); ++it)
        if (it->DamageType == type) return it->DefenceMultiplier;
    return 0.0f;
}

// With limits 0 to 1, a value of 1.4 is stored as 1. The upper limit is applied last and wins in
// an inverted range, where std::clamp would be undefined.
void Defence::SetValue(DamageType type, float value) {
    // Clamped by hand: the limits may have been added up into an inverted range.
    const float v = std::min(std::max(value, MinLimit), MaxLimit);
    for (DefencePrimitive& p : defencePrimitives) {
        if (p.DamageType == type) {
            p.DefenceMultiplier = v;
            return;
        }
    }
    defencePrimitives.push_back({type, v});
}

// Entries of types the other lacks are not clamped again to the new limits.
void Defence::Set(const Defence& other) {
    MinLimit = other.MinLimit;
    MaxLimit = other.MaxLimit;
    for (const DefencePrimitive& p : other.defencePrimitives)
        SetValue(p.DamageType, p.DefenceMultiplier);
}

void Defence::Add(const Defence& other) {
    // Two default ranges add up to 0 to 2, so defences of 0.7 and 0.6 are stored as 1.3;
    // HitEntity::OnHit caps the absorption when the value is used.
    MinLimit += other.MinLimit;
    MaxLimit += other.MaxLimit;
    for (const DefencePrimitive& p : other.defencePrimitives)
        SetValue(p.DamageType, GetValue(p.DamageType) + p.DefenceMultiplier);
}

// The limits stay as they are, unlike in Add. With a lower limit of 0, taking 0.5 from 0.3 stores
// 0.
void Defence::Sub(const Defence& other) {
    for (const DefencePrimitive& p : other.defencePrimitives)
        SetValue(p.DamageType, GetValue(p.DamageType) - p.DefenceMultiplier);
}

Defence operator+(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Add(b);
    return result;
}

Defence operator-(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Sub(b);
    return result;
}

Defence operator*(const Defence& a, float k) {
    Defence result;
    result.Set(a);
    // By index: SetValue never appends here, every type already has an entry.
    for (size_t i = 0; i < result.defencePrimitives.size(); ++i) {
        const Defence::DefencePrimitive p = result.defencePrimitives[i];
        result.SetValue(p.DamageType, p.DefenceMultiplier * k);
    }
    return result;
}

}  // namespace Game::Character::CharacterController
