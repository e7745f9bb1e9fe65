// A timed visual effect that plays its particle systems while it runs.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/combat/effects/BaseFX.h"

namespace Engine {
class ParticleSystem;
}

class BaseParticlesVFX : public BaseFX {
public:
    bool DebugLog_BaseParticlesVFX = false;
    std::vector<Engine::Ref<Engine::ParticleSystem>> ParticleEffects;

    void StartEffect() override;
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;
};
