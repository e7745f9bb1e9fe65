// The flash and bang of an explosion: its sound at the point, and a pooled copy of the
// explosion's own effect template (or this object's emitters when it has none).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/character/effects/EffectEmitters.h"

namespace Game::Character::Extras {

class ExplosionSFX : public Engine::Component {
public:
    // [Units: seconds] an explosion copy stays before it goes back to the pool.
    float PrefabDestructTime = 3.0f;
    EmitterList emmiters;
    // The template of the last explosion shown (may be null).
    Engine::Ref<Engine::SceneObject> ExplosionPrefab;

    static ExplosionSFX* Instance() { return instance.Get(); }

    void Awake() override;
    void Update() override { bursts.Update(); }
    // Copies out go back at once: nothing would return them while it is off.
    void OnDisable() override { bursts.ReturnAll(); }
    void Emit(const Engine::Vector3& pos, Engine::SceneObject* prefub);
    // A custom sound replaces the explosion sound kind.
    void Emit(const Engine::Vector3& pos, Engine::SceneObject* prefub,
              const Engine::AudioClipPtr& customSound, float customVolume);
    // A copy of the explosion template at the point, back in the pool after its time.
    void EmitExplosionPrefab(const Engine::Vector3& pos);
    size_t CopiesOut() const { return bursts.Pending(); }

private:
    static Engine::Ref<ExplosionSFX> instance;
    PooledBursts bursts;
};

}  // namespace Game::Character::Extras
