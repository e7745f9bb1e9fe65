// Prepares the menu when its scene wakes: the game runs at normal speed, and a request to open
// with the level list is honoured once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
}
class MenuPanelManager;

class MenuPreSetter : public Engine::Component {
public:
    Engine::Ref<::MenuPanelManager> MenuPanelManager;
    Engine::Ref<Engine::Animator> LevelsPanel;

    void Awake() override;
};
