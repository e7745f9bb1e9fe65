// Its emitter emits at full rate for a while after the object is switched on, then its rate
// fades to nothing and emission stops; each switch-on starts afresh.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class ParticleEmitter;
}

namespace Game::Particles {

class FadeOutParticles : public Engine::Component {
public:
    // [Units: seconds] [Limits: >= 0] at full rate.
    float DelayBeforeFade = 1.0f;
    // [Units: seconds of fade] [Limits: >= 0] the fade runs from this share down at one per
    // second.
    float StartedFadeProgress = 1.0f;

    float FadeOutProgress() const { return fadeOutProgress; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Engine::Ref<Engine::ParticleEmitter> emitter;
    float minEmission = 0.0f;
    float maxEmission = 0.0f;
    float delayTimer = 0.0f;
    float fadeOutProgress = 1.0f;
};

}  // namespace Game::Particles
