/*
 * Fills one level button from its level data and, when pressed, hands the stored level number to
 * the callback given to Init.
 */
#include "game/core/menu/LevelButtonController.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void LevelButtonController::Init(LevelSelected callback, const LevelInfo& info, int level) {
    _levelSelected = std::move(callback);
    _levelInfo = info;
    _level = level;
    if (info.IsAvailable()) {
        // A negative count becomes 0 before the cast, which would turn it into a huge size.
        const size_t shown = static_cast<size_t>(std::max(info.StarsCount(), 0));
        for (size_t i = 0; i < Stars.size() && i < shown; ++i)
            if (Engine::SceneObject* star = Stars[i].Get()) star->SetActive(true);
    } else if (Engine::Button* button = Button.Get()) {
        button->SetInteractable(false);
    }
    if (Engine::Text* text = LevelText.Get()) text->SetText(std::to_string(level));
}

void LevelButtonController::SelectLevel() {
    if (_levelSelected) _levelSelected(_level);
}
