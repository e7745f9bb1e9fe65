// The developers' kill key of debug builds: the player dies, and the death sequence follows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyCode.h"

namespace Game::Character::Cheats {

class PlayerKiller : public Engine::Component {
public:
    // Shown only in debug builds.
    Engine::Ref<Engine::SceneObject> KillButton;
    Engine::KeyCode KillKey = Engine::KeyCode::KeypadMinus;

    void KillPlayer();

    void Awake() override;
    void Update() override;
};

}  // namespace Game::Character::Cheats
