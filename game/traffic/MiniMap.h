// The map of the HUD; so far what it follows (the hero, or the vehicle he drives) and the
// player's own mark.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class MiniMap : public Engine::Component {
public:
    // What the map follows.
    Engine::Ref<Engine::SceneObject> Target;
    // The player's own mark, where the player tapped.
    Engine::Ref<Engine::SceneObject> UserMark;

    // Set when it wakes; null before.
    static MiniMap* Instance() { return instance.Get(); }

    void SetTarget(Engine::SceneObject* target) { Target = target; }
    // Back to the hero's current body.
    void ResetTarget();

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Ref<MiniMap> instance;
};
