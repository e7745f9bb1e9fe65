/*
 * Ties the emitter's flag to the object's on and off events; without an emitter it does nothing.
 */
#include "game/combat/effects/particles/EmitOnEnable.h"

#include "engine/render/ParticleEmitter.h"

namespace Game::Particles {

void EmitOnEnable::Awake() {
    emitter = GetComponent<Engine::ParticleEmitter>();
}

void EmitOnEnable::SetEmitting(bool on) const {
    if (Engine::ParticleEmitter* e = emitter.Get()) e->Emitting = on;
}

}  // namespace Game::Particles
