// The developers' test of the body switch: into a body of the template, and back to the hero.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Game::Character::Cheats {

class PlayerSwitchTest : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> NewPlayerPref;
    bool testStart = false;
    bool testStop = false;

    void StartTest();
    void StopTest();
};

}  // namespace Game::Character::Cheats
