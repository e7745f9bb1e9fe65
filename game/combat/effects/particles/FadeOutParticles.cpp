/*
 * Holds the emitter at its authored rates for a delay, then scales them down to zero.
 */
#include "game/combat/effects/particles/FadeOutParticles.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"

namespace Game::Particles {

void FadeOutParticles::Awake() {
    emitter = GetComponent<Engine::ParticleEmitter>();
    if (const Engine::ParticleEmitter* e = emitter.Get()) {
        // Update overwrites the emitter's rates, so the authored ones are kept here for OnEnable
        // to restore.
        minEmission = e->MinEmission;
        maxEmission = e->MaxEmission;
    }
}

void FadeOutParticles::OnEnable() {
    delayTimer = DelayBeforeFade;
    fadeOutProgress = StartedFadeProgress;
    if (Engine::ParticleEmitter* e = emitter.Get()) {
        e->MinEmission = minEmission;
        e->MaxEmission = maxEmission;
        e->Emitting = true;
    }
}

void FadeOutParticles::Update() {
    Engine::ParticleEmitter* e = emitter.Get();
    if (!e || !e->Emitting) return;
    const float dt = Engine::Time::DeltaTime();
    if (delayTimer > 0.0f) {
        delayTimer -= dt;
        return;
    }
    // The rate is set before the progress drops. From 1 with steps of 0.25 the shares are 1, 0.75,
    // 0.5, 0.25 and 0, and emission stops on that last update.
    e->MinEmission = minEmission * fadeOutProgress;
    e->MaxEmission = maxEmission * fadeOutProgress;
    if (fadeOutProgress > 0.0f)
        fadeOutProgress = std::max(0.0f, fadeOutProgress - dt);
    else
        e->Emitting = false;
}

}  // namespace Game::Particles
