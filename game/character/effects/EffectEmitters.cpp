#include "game/character/effects/EffectEmitters.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/pool/PoolManager.h"

namespace Game::Character::Extras {

void CollectEmitters(const Engine::Component& effect, EmitterList& out) {
    out.clear();
    for (Engine::ParticleEmitter* e :
         effect.GetSceneObject().GetComponentsInChildren<Engine::ParticleEmitter>())
        out.emplace_back(e);
}

void EmitAll(const EmitterList& emitters) {
    for (const Engine::Ref<Engine::ParticleEmitter>& e : emitters)
        if (Engine::ParticleEmitter* emitter = e.Get()) emitter->Emit();
}

Engine::SceneObject* PooledBursts::Spawn(Engine::SceneObject& burstTemplate,
                                         const Engine::Vector3& position, float delay) {
    Engine::SceneObject* copy =
        PoolManager::Instance().GetFromPool(burstTemplate, position, Engine::Quat::Identity);
    if (copy) pending.push_back({copy, Engine::Time::TimeAsDouble() + delay});
    return copy;
}

void PooledBursts::Update() {
    if (pending.empty()) return;
    const double now = Engine::Time::TimeAsDouble();
    // Returned before the list is compacted: a return may run callbacks that spawn again.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].due > now) continue;
        Engine::SceneObject* copy = pending[i].copy.Get();
        pending[i].copy.Reset();
        if (copy) PoolManager::Instance().ReturnToPool(copy);
    }
    std::erase_if(pending, [](const Out& o) { return !o.copy; });
}

}  // namespace Game::Character::Extras
