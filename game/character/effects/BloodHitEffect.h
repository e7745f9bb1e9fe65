// The blood burst at a hit: a pooled copy of one of its blood templates, or its own particle
// emitters when it has no template.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/character/effects/EffectEmitters.h"
#include "game/combat/BaseHitEffect.h"

namespace Game::Character::Extras {

class BloodHitEffect : public BaseHitEffect {
public:
    // [Units: seconds] a blood copy stays before it goes back to the pool.
    static constexpr float DestructPrefabTime = 5.0f;

    std::vector<Engine::Ref<Engine::SceneObject>> BloodSFXPrefabs;

    // The first one that woke; null when the scene has none.
    static BloodHitEffect* Instance() { return instance.Get(); }

    void Awake() override;
    void Update() override { bursts.Update(); }
    // Copies out go back at once: nothing would return them while it is off.
    void OnDisable() override { bursts.ReturnAll(); }
    void Emit(const Engine::Vector3& pos) override;

private:
    static Engine::Ref<BloodHitEffect> instance;
    PooledBursts bursts;
};

// Blood at a point, shared by the blood effects: a random template's pooled copy, else the
// emitters.
void EmitBlood(Engine::Component& effect,
               const std::vector<Engine::Ref<Engine::SceneObject>>& prefabs,
               const EmitterList& emitters, PooledBursts& bursts, const Engine::Vector3& pos);

}  // namespace Game::Character::Extras
