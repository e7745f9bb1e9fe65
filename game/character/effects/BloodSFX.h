// The older twin of the blood hit effect, kept for scenes that still carry it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/character/effects/EffectEmitters.h"

namespace Game::Character::Extras {

class BloodSFX : public Engine::Component {
public:
    // [Units: seconds] a blood copy stays before it goes back to the pool.
    static constexpr float DestructPrefabTime = 5.0f;

    std::vector<Engine::Ref<Engine::SceneObject>> BloodSFXPrefabs;
    EmitterList emmiters;

    static BloodSFX* Instance() { return instance.Get(); }

    void Awake() override;
    void Update() override { bursts.Update(); }
    // Copies out go back at once: nothing would return them while it is off.
    void OnDisable() override { bursts.ReturnAll(); }
    void Emit(const Engine::Vector3& pos);

private:
    static Engine::Ref<BloodSFX> instance;
    PooledBursts bursts;
};

}  // namespace Game::Character::Extras
