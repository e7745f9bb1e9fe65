/*
 * Plays or stops a list of particle systems together, skipping empty references.
 */
#include "game/combat/TriggerableVFX.h"

#include "engine/render/ParticleSystem.h"

void TriggerableVFX::StartVFX() {
    for (Engine::Ref<Engine::ParticleSystem>& system : ParticleSystems)
        if (Engine::ParticleSystem* s = system.Get()) s->Play();
}

void TriggerableVFX::StopVFX() {
    for (Engine::Ref<Engine::ParticleSystem>& system : ParticleSystems)
        if (Engine::ParticleSystem* s = system.Get()) s->Stop();
}

void TriggerableVFX::Start() {
    // Stopping comes before subscribing, so effects started by the hook itself are not cut off.
    StopVFX();
    SetTriggerEvent();
}

void TriggerableVFX::OnDestroy() {
    StopVFX();
    UnsetTriggerEvent();
}
