/*
 * Adds single-particle bursts to the looping activation; they have no matching stop.
 */
#include "game/combat/effects/BaseComboVFX.h"

#include "engine/render/ParticleSystem.h"

void BaseComboVFX::ActivateFX() {
    BaseParticlesVFX::ActivateFX();
    for (const auto& ref : OneshotParticles)
        if (Engine::ParticleSystem* ps = ref.Get()) ps->Emit(1);
}
