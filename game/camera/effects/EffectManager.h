// Holds the camera effects, one of each kind, on its own scene object: every caller of a kind
// gets the same instance. The rig runs the playing ones after the camera is placed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/camera/effects/CameraEffect.h"
#include "game/camera/effects/CameraEffects.h"

namespace Game::Character::Effects {

class EffectManager : public Engine::Component {
public:
    // Set when it wakes; null before.
    static EffectManager* Instance() { return instance.Get(); }

    // The effect of class T on the manager's object, added, registered and initialised when it
    // is not there yet.
    template <typename T>
    T* Create() {
        if (T* found = GetComponent<T>()) return found;
        T* effect = GetSceneObject().AddComponent<T>();
        Register(effect);
        effect->Init();
        return effect;
    }
    // Create of the kind's class; null for a value that names none.
    CameraEffect* Create(CameraEffects::Type type);
    // Appends it; none is ignored.
    void Register(CameraEffect* effect);
    // Whether it was listed.
    bool Delete(CameraEffect* effect);
    void StopAll();
    // One frame of every playing effect, in the order they were registered.
    void PostUpdate();

    const std::vector<Engine::Ref<CameraEffect>>& Effects() const { return effects; }

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Ref<EffectManager> instance;
    std::vector<Engine::Ref<CameraEffect>> effects;
};

}  // namespace Game::Character::Effects
