/*
 * Works like BloodHitEffect with its own instance, templates and copies, and leaves the choice of
 * burst to EmitBlood. Awake has to collect the emitters before Emit can fall back on them.
 */
#include "game/character/effects/BloodSFX.h"

#include "game/character/effects/BloodHitEffect.h"

namespace Game::Character::Extras {

Engine::Ref<BloodSFX> BloodSFX::instance;

void BloodSFX::Awake() {
    CollectEmitters(*this, emmiters);
    if (!instance) instance = this;
}

void BloodSFX::Emit(const Engine::Vector3& pos) {
    EmitBlood(*this, BloodSFXPrefabs, emmiters, bursts, pos);
}

}  // namespace Game::Character::Extras
