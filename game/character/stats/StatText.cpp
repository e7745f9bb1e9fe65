/*
 * Prints the current value into the Text on the same object, rounded to a whole number, so 49.6
 * reads 50.
 */
#include "game/character/stats/StatText.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

namespace Game::Character::Stats {

Engine::Text* StatText::Text() {
    if (!textLooked) {
        // Marked before the search, so a missing Text is logged once and not looked for again.
        textLooked = true;
        text = GetComponent<Engine::Text>();
        if (!text) {
            Engine::Debug::LogError("Can't find Text");
            SetEnabled(false);
        }
    }
    return text.Get();
}

void StatText::UpdateDisplayValue() {
    Engine::Text* shown = Text();
    if (!shown) return;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(current));
    shown->SetText(buffer);
}

}  // namespace Game::Character::Stats
