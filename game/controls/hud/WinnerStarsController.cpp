/*
 * Switches the linked stars off at waking, then on from the front of the list.
 */
#include "game/controls/hud/WinnerStarsController.h"

#include <algorithm>

void WinnerStarsController::Awake() {
    for (const auto& star : Stars)
        if (Engine::SceneObject* o = star.Get()) o->SetActive(false);
}

void WinnerStarsController::SetStarts(int starsCount) {
    // With 3 stars linked, 5 shows 3; zero or less shows none.
    const int shown = std::min(starsCount, static_cast<int>(Stars.size()));
    for (int i = 0; i < shown; ++i)
        if (Engine::SceneObject* o = Stars[static_cast<size_t>(i)].Get()) o->SetActive(true);
}
