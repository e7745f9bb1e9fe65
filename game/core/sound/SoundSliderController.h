// Puts the slider on its object at the stored level of its sound type when it wakes.
#pragma once

#include "engine/core/Component.h"
#include "game/core/sound/SoundManager.h"

class SoundSliderController : public Engine::Component {
public:
    Game::Managers::SoundManager::SoundType SoundType =
        Game::Managers::SoundManager::SoundType::Sound;

    void Awake() override;
};
