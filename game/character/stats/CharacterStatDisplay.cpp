#include "game/character/stats/CharacterStatDisplay.h"

#include <algorithm>

namespace Game::Character::Stats {

void CharacterStatDisplay::Setup(float newMax, float newCurrent) {
    SetMax(newMax);
    SetCurrent(newCurrent);
}

void CharacterStatDisplay::SetCurrent(float value) {
    current = max > 0.0f ? std::clamp(value, 0.0f, max) : value;
    UpdateDisplayValue();
}

void CharacterStatDisplay::SetMax(float value) {
    if (value > 0.0f) max = value;
}

}  // namespace Game::Character::Stats
