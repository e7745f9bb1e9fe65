/*
 * Plays and stops the listed particle systems together with the base timing.
 */
#include "game/combat/effects/BaseParticlesVFX.h"

#include "engine/render/ParticleSystem.h"

void BaseParticlesVFX::StartEffect() {
    StartTiming();
    // A virtual call: BaseComboVFX and TrailedComboVFX add their bursts and trails through it.
    ActivateFX();
}

void BaseParticlesVFX::StopEffect() {
    StopTiming();
    DeactivateFX();
}

void BaseParticlesVFX::ActivateFX() {
    for (const auto& ref : ParticleEffects)
        if (Engine::ParticleSystem* ps = ref.Get()) ps->Play();
}

void BaseParticlesVFX::DeactivateFX() {
    for (const auto& ref : ParticleEffects)
        if (Engine::ParticleSystem* ps = ref.Get()) ps->Stop();
}
