#include "game/controls/hud/PlayerExperienceDisplay.h"

#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/stats/LevelManager.h"

void PlayerExperienceDisplay::Display() {
    const auto* levels = Game::Character::Stats::LevelManager::Instance();
    const int needed = levels ? levels->ExpForNextLevel : 0;
    if (Engine::Text* text = TextLink.Get()) {
        // The need is written without digits when it is 0, as its "#" format always wrote it.
        text->SetText(std::to_string(InfoValue) + "/" +
                      (needed == 0 ? std::string() : std::to_string(needed)));
    }
    if (Engine::Slider* slider = SliderLink.Get()) {
        slider->SetMaxValue(static_cast<float>(needed));
        slider->SetValue(static_cast<float>(InfoValue));
    }
}
