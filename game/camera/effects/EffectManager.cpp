/*
 * Keeps the list of camera effects and runs the playing ones. Create maps a kind to its class and
 * hands over to the template, which reuses the component on this object or adds, registers and
 * initialises a new one. PostUpdate then walks the list in order, so each effect works on the
 * camera as the one before left it.
 */
#include "game/camera/effects/EffectManager.h"

#include <algorithm>

#include "game/camera/effects/Earthquake.h"
#include "game/camera/effects/ExplosionCFX.h"
#include "game/camera/effects/FireKick.h"
#include "game/camera/effects/No.h"
#include "game/camera/effects/SprintShake.h"
#include "game/camera/effects/Stomp.h"
#include "game/camera/effects/Yes.h"

namespace Game::Character::Effects {

Engine::Ref<EffectManager> EffectManager::instance;

void EffectManager::Awake() {
    instance = this;
    // Effects join through Instance, which is set just above, so the list starts empty here.
    effects.clear();
    effects.reserve(8);
}

void EffectManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

CameraEffect* EffectManager::Create(CameraEffects::Type type) {
    using CameraEffects::Type;
    // Each case names one class, and a new kind needs its own case here. A number cast to Type
    // that matches no case leaves the switch and gives null.
    switch (type) {
        case Type::Explosion:
            return Create<ExplosionCFX>();
        case Type::Stomp:
            return Create<Stomp>();
        case Type::Earthquake:
            return Create<Earthquake>();
        case Type::Yes:
            return Create<Yes>();
        case Type::No:
            return Create<No>();
        case Type::FireKick:
            return Create<FireKick>();
        case Type::SprintShake:
            return Create<SprintShake>();
    }
    return nullptr;
}

void EffectManager::Register(CameraEffect* effect) {
    // An effect made before the rig had a camera registers again when it starts: once is
    // enough, or it would run twice a frame.
    if (!effect ||
        std::any_of(effects.begin(), effects.end(),
                    [effect](const Engine::Ref<CameraEffect>& e) { return e.Get() == effect; }))
        return;
    effects.emplace_back(effect);
}

bool EffectManager::Delete(CameraEffect* effect) {
    auto it =
        std::find_if(effects.begin(), effects.end(),
                     [effect](const Engine::Ref<CameraEffect>& e) { return e.Get() == effect; });
    if (it == effects.end()) return false;
    // Only the list entry goes: the component stays on its object but gets no more frames from
    // PostUpdate. Erasing keeps the order of the others.
    effects.erase(it);
    return true;
}

void EffectManager::StopAll() {
    // Idle effects are stopped too, so their OnStop runs as well.
    for (const Engine::Ref<CameraEffect>& e : effects)
        if (CameraEffect* effect = e.Get()) effect->Stop();
}

void EffectManager::PostUpdate() {
    // Walked by index with the size read again each time, because an effect's hooks may create
    // another effect; the append can move the vector's storage, which would break an iterator. An
    // effect appended and played this way gets its first frame in the same pass.
    for (size_t i = 0; i < effects.size(); ++i)
        if (CameraEffect* effect = effects[i].Get(); effect && effect->Playing())
            effect->PostUpdate();
}

}  // namespace Game::Character::Effects
