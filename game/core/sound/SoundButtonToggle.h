// A sound switch of the settings: shows whether its level is above 0 and switches the level
// off (0) or back on (the stored value, 0.5 when that is 0).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/sound/SoundManager.h"

namespace Engine {
class Image;
class Slider;
}  // namespace Engine

class SoundButtonToggle : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> ValueSlider;
    Game::Managers::SoundManager::SoundType Type = Game::Managers::SoundManager::SoundType::Sound;
    Engine::Ref<Engine::Image> Icon;

    // Shows a level.
    void ValueChanged(float value);
    // The target of the toggle's change event.
    void ToggleAction(bool isChecked);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowIcon(bool on);
};
