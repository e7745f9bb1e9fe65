// A panel made of sub-panels shown one at a time (the hero's panel: 0 walking, 1 flying).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/controls/panels/ControlPanel.h"

class SubPanelsController : public ControlPanel {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> ControlPanels;
    // Authored with the panel; the first sub-panel shown is the one at currentPanelIndex.
    int IndexForFirstPanel = 0;

    // Shows the sub-panel of the index and hides the shown one; the shown index or one past the
    // list changes nothing.
    void OnOpen(int index);
    void OnOpen() override {}
    void OnClose() override {}

    int CurrentPanelIndex() const { return currentPanelIndex; }

private:
    int currentPanelIndex = 0;
};
