// Keeps the audio source of its object at the sound settings' level: the effects volume times
// its own factor, and times the music volume for a music player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class AudioSource;
}

class BaseSoundController : public Engine::Component {
public:
    // The object's own factor.
    float VolumeEffect = 1.0f;
    // Follows the in-game level, which the pause mutes, instead of the interface level.
    bool IsInGameSound = false;
    // Also scales by the music volume.
    bool IsMusicPlayer = false;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelChanged(float level);
    Engine::Ref<Engine::AudioSource> source;
};
