// The particle effect of a combo buff: its looping systems play, and each start bursts one
// particle from each one-shot system.
#pragma once

#include "game/combat/effects/BaseParticlesVFX.h"

class BaseComboVFX : public BaseParticlesVFX {
public:
    bool DebugLog_BaseComboVFX = false;
    std::vector<Engine::Ref<Engine::ParticleSystem>> OneshotParticles;

    void ActivateFX() override;
};
