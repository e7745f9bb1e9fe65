/*
 * Plays an explosion's sound, then shows the blast in one of two ways: a pooled copy of the given
 * template, or, without one, this object's own emitters moved to the point.
 */
#include "game/character/effects/ExplosionSFX.h"

#include "game/core/sound/PointSoundManager.h"

namespace Game::Character::Extras {

using Game::GlobalComponent::PointSoundManager;
using Game::GlobalComponent::TypeOfSound;

Engine::Ref<ExplosionSFX> ExplosionSFX::instance;

void ExplosionSFX::Awake() {
    CollectEmitters(*this, emmiters);
    // The first one to wake becomes the shared instance; another takes the place only if the
    // reference is empty when it wakes.
    if (!instance) instance = this;
}

void ExplosionSFX::Emit(const Engine::Vector3& pos, Engine::SceneObject* prefub) {
    Emit(pos, prefub, nullptr, 1.0f);
}

void ExplosionSFX::Emit(const Engine::Vector3& pos, Engine::SceneObject* prefub,
                        const Engine::AudioClipPtr& customSound, float customVolume) {
    // Stored before the check below, because EmitExplosionPrefab reads this field and takes no
    // template argument.
    ExplosionPrefab = prefub;
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        if (customSound)
            sounds->PlaySoundAtPoint(pos, customSound, customVolume);
        else
            sounds->PlaySoundAtPoint(pos, TypeOfSound::Explosion);
    }
    if (ExplosionPrefab) {
        EmitExplosionPrefab(pos);
        return;
    }
    GetTransform().SetPosition(pos);
    EmitAll(emmiters);
}

void ExplosionSFX::EmitExplosionPrefab(const Engine::Vector3& pos) {
    if (Engine::SceneObject* prefab = ExplosionPrefab.Get())
        bursts.Spawn(*prefab, pos, PrefabDestructTime);
}

}  // namespace Game::Character::Extras
