// Shows the level-up effect on every level-up, unless the hero sits in a vehicle. The effect
// ends by itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class SceneObject;
}

namespace Game::Character::Stats {

class OnLevelUpEffectEnabler : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> Effect;

    void Activate();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game::Character::Stats
