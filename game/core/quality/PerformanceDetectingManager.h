// In the menu: on the first visit of a device, hides the first panel and loads the benchmark
// scene through the scene loader on its own object.
#pragma once

#include "engine/core/Component.h"
#include "game/core/menu/MenuPanelManager.h"

namespace Game::GlobalComponent {

class PerformanceDetectingManager : public Engine::Component {
public:
    Engine::Ref<::MenuPanelManager> MenuPanelManager;

    void Start() override;
};

}  // namespace Game::GlobalComponent
