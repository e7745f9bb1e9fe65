// Re-applies the stored volumes when its scene starts, so every listener gets its level, and
// offers the volume setters to the settings controls.
#pragma once

#include "engine/core/Component.h"

class LocalSoundManager : public Engine::Component {
public:
    void SetSoundVolume(float value);
    void SetMusicVolume(float value);

    void Start() override;
};
