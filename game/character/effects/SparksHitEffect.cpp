/*
 * Moves its own object to the hit point, then fires the emitters gathered on waking; the first to
 * wake is shared.
 */
#include "game/character/effects/SparksHitEffect.h"

#include "game/character/effects/EffectEmitters.h"

namespace Game::Character::Extras {

Engine::Ref<SparksHitEffect> SparksHitEffect::instance;

void SparksHitEffect::Awake() {
    CollectEmitters(*this, emmiters);
    if (!instance) instance = this;
}

void SparksHitEffect::Emit(const Engine::Vector3& pos) {
    GetTransform().SetPosition(pos);
    EmitAll(emmiters);
}

}  // namespace Game::Character::Extras
