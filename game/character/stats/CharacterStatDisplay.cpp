/*
 * Keeps a shown value within its maximum and redraws it through the subclass's UpdateDisplayValue,
 * both when the value is set and on an optional repeating timer.
 */
#include "game/character/stats/CharacterStatDisplay.h"

#include <algorithm>

namespace Game::Character::Stats {

void CharacterStatDisplay::Setup(float newMax, float newCurrent) {
    // The maximum goes first because SetCurrent clamps against it: with an old maximum of 100,
    // Setup(150, 120) would otherwise cut 120 to 100.
    SetMax(newMax);
    SetCurrent(newCurrent);
}

void CharacterStatDisplay::SetCurrent(float value) {
    current = max > 0.0f ? std::clamp(value, 0.0f, max) : value;
    UpdateDisplayValue();
}

void CharacterStatDisplay::Awake() {
    if (DoSlowUpdate) InvokeRepeating("SlowUpdate", SlowUpdateRate, SlowUpdateRate);
}

bool CharacterStatDisplay::CallOperation(std::string_view name, const Engine::OperationArg& arg) {
    if (name == "SlowUpdate") {
        SlowUpdate();
        return true;
    }
    return Component::CallOperation(name, arg);
}

void CharacterStatDisplay::SetMax(float value) {
    if (value > 0.0f) max = value;
}

}  // namespace Game::Character::Stats
