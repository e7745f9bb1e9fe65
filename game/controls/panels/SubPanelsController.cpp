/*
 * Switches between sub-panels, remembering the shown one in currentPanelIndex. The old panel is
 * deactivated before its OnClose runs, and the new one is activated before its OnOpen.
 */
#include "game/controls/panels/SubPanelsController.h"

void SubPanelsController::OnOpen(int index) {
    if (index == currentPanelIndex || index < 0 || index >= static_cast<int>(ControlPanels.size()))
        return;
    if (currentPanelIndex >= 0 && currentPanelIndex < static_cast<int>(ControlPanels.size()))
        if (Engine::SceneObject* shown = ControlPanels[currentPanelIndex].Get()) {
            shown->SetActive(false);
            if (auto* panel = shown->GetComponent<ControlPanel>()) panel->OnClose();
        }
    if (Engine::SceneObject* next = ControlPanels[index].Get()) {
        next->SetActive(true);
        if (auto* panel = next->GetComponent<ControlPanel>()) panel->OnOpen();
    }
    // Stored even when the entry holds no object.
    currentPanelIndex = index;
}
