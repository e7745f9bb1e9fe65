/*
 * Shows blood at a point for this component and for BloodSFX, which passes its own lists to
 * EmitBlood. Awake gathers the emitters and takes the shared instance if it is free. Copies that
 * EmitBlood spawns stay in the caller's bursts, whose Update and ReturnAll give them back.
 */
#include "game/character/effects/BloodHitEffect.h"

#include "engine/core/Random.h"

namespace Game::Character::Extras {

Engine::Ref<BloodHitEffect> BloodHitEffect::instance;

void EmitBlood(Engine::Component& effect,
               const std::vector<Engine::Ref<Engine::SceneObject>>& prefabs,
               const EmitterList& emitters, PooledBursts& bursts, const Engine::Vector3& pos) {
    // The fallback emitters get no position of their own, so the effect object is moved to the hit
    // before they fire.
    effect.GetTransform().SetPosition(pos);
    if (prefabs.empty()) {
        EmitAll(emitters);
        return;
    }
    const int pick = Engine::Random::Range(0, static_cast<int>(prefabs.size()));
    // A template missing from the scene shows nothing, and the hit is otherwise complete.
    if (Engine::SceneObject* prefab = prefabs[static_cast<size_t>(pick)].Get())
        bursts.Spawn(*prefab, pos, BloodHitEffect::DestructPrefabTime);
}

void BloodHitEffect::Awake() {
    CollectEmitters(*this, emmiters);
    if (!instance) instance = this;
}

void BloodHitEffect::Emit(const Engine::Vector3& pos) {
    EmitBlood(*this, BloodSFXPrefabs, emmiters, bursts, pos);
}

}  // namespace Game::Character::Extras
