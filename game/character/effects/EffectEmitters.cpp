#include "game/character/effects/EffectEmitters.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"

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
    Engine::SceneObject* copy = nullptr;
    try {
        copy = PoolManager::Instance().GetFromPool(burstTemplate, position, Engine::Quat::Identity);
    } catch (const Game::GameException&) {
        // A pool at its maximum has warned already; the hit is complete without its effect.
        return nullptr;
    }
    if (copy)
        pending.push_back({copy, Engine::Time::TimeAsDouble() + delay, Engine::Time::FrameCount()});
    return copy;
}

bool PooledBursts::Spent(const Engine::SceneObject& copy) {
    systems.clear();
    copy.GetComponentsInChildren(systems);
    for (const Engine::ParticleSystem* p : systems)
        if (p->IsAlive()) return false;
    return !systems.empty();
}

void PooledBursts::Update() {
    if (pending.empty()) return;
    const double now = Engine::Time::TimeAsDouble();
    // Returned before the list is compacted: a return may run callbacks that spawn again.
    const int64_t frame = Engine::Time::FrameCount();
    for (size_t i = 0; i < pending.size(); ++i) {
        Engine::SceneObject* copy = pending[i].copy.Get();
        // Its particles get their first frame before they can count as spent.
        if (copy && pending[i].due > now && (frame == pending[i].spawnFrame || !Spent(*copy)))
            continue;
        pending[i].copy.Reset();
        if (copy) PoolManager::Instance().ReturnToPool(copy);
    }
    std::erase_if(pending, [](const Out& o) { return !o.copy; });
}

void PooledBursts::ReturnAll() {
    for (size_t i = 0; i < pending.size(); ++i) {
        Engine::SceneObject* copy = pending[i].copy.Get();
        pending[i].copy.Reset();
        if (!copy) continue;
        try {
            PoolManager::Instance().ReturnToPool(copy);
        } catch (const Game::GameException&) {
            // The scene is ending and its pool went first; the copies go with it.
        }
    }
    pending.clear();
}

}  // namespace Game::Character::Extras
