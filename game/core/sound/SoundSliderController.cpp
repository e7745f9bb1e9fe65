#include "game/core/sound/SoundSliderController.h"

#include "engine/ui/Slider.h"

void SoundSliderController::Awake() {
    // Only shown: the value is already stored.
    if (auto* slider = GetComponent<Engine::Slider>())
        slider->SetValueWithoutNotify(
            Game::Managers::SoundManager::instance().GetValueByType(SoundType));
}
