/*
 * Keeps a map from control type to panel and moves a single active panel through it. Awake fills
 * the map, follows the menu switchers to the starting panel and opens it. From then on SwitchPanel
 * closes the old panel, has the menu switcher on this object open the new one, and tells the new
 * one so. SwitchSubPanel goes through SwitchPanel and then passes the index to the active panel. A
 * type can only be switched to once the map has been filled.
 */
#include "game/controls/panels/ControlsPanelManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/panels/ControlPanel.h"
#include "game/controls/panels/SubPanel.h"
#include "game/controls/panels/SubPanelsController.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/util/GameException.h"

Engine::Ref<ControlsPanelManager> ControlsPanelManager::instance;

ControlsPanelManager* ControlsPanelManager::Instance() {
    // While no manager is registered, the scene is searched by path. The result is not stored, so
    // each such call searches again.
    if (ControlsPanelManager* m = instance.Get()) return m;
    Engine::SceneObject* root = Engine::SceneObject::Find(ControlsPath);
    return root ? root->GetComponent<ControlsPanelManager>() : nullptr;
}

void ControlsPanelManager::Awake() {
    instance = this;
    RegisterPanels();
    // The starting panel is the one the switcher's FirstOpen leads to, so it only gets its OnOpen
    // here and is not sent through SwitchPanel.
    ControlPanel* start = GetControlPanel(PanelManager());
    if (!start) throw Game::GameException("Can't find ControlPanel component or MenuPanelManager");
    activePanel = start;
    start->OnOpen();
}

MenuPanelManager* ControlsPanelManager::PanelManager() {
    if (!panelManager) panelManager = GetComponent<MenuPanelManager>();
    return panelManager.Get();
}

void ControlsPanelManager::RegisterPanels() {
    panels.clear();
    for (ControlPanel* panel : GetComponentsInChildren<ControlPanel>(true)) {
        // Sub-panels stay out of the map, so they cannot take the place of the panel of their
        // type; they are reached by index instead.
        if (dynamic_cast<SubPanel*>(panel)) continue;
        const auto [at, added] = panels.try_emplace(panel->GetPanelType(), panel);
        if (!added)
            Engine::Debug::LogError(Engine::Format(
                "Two control panels of type {0}: \"{1}\" and \"{2}\"; the first one is used",
                static_cast<int>(panel->GetPanelType()), at->second->GetSceneObject().Name(),
                panel->GetSceneObject().Name()));
    }
}

ControlPanel* ControlsPanelManager::GetControlPanel(MenuPanelManager* manager) const {
    // A switcher that leads back to one already seen would never end the search.
    std::vector<const MenuPanelManager*> seen;
    Engine::SceneObject* first = nullptr;
    // If switcher A leads to B and B back to A, the second meeting with A ends the loop, and the
    // error below is logged.
    while (manager && std::find(seen.begin(), seen.end(), manager) == seen.end()) {
        seen.push_back(manager);
        Engine::Animator* opened = manager->FirstOpen.Get();
        first = opened ? &opened->GetSceneObject() : nullptr;
        if (!first) break;
        if (auto* panel = first->GetComponent<ControlPanel>()) return panel;
        manager = first->GetComponent<MenuPanelManager>();
    }
    Engine::Debug::LogError(
        "Check this GameObject for having 'ControlPanel' or 'MenuPanelManager' component." +
        (first ? " (\"" + first->Name() + "\")" : std::string()));
    return nullptr;
}

Engine::RectTransform* ControlsPanelManager::GetControlPanel(ControlsType type) {
    // Picks up panels added since Awake. SwitchPanel does not do this and uses the map as it
    // stands.
    RegisterPanels();
    const auto it = panels.find(type);
    ControlPanel* panel = it != panels.end() ? it->second.Get() : nullptr;
    if (!panel) return nullptr;
    Engine::Transform& t = panel->GetTransform();
    return t.IsRectTransform() ? static_cast<Engine::RectTransform*>(&t) : nullptr;
}

void ControlsPanelManager::SwitchPanel(ControlsType type) {
    const auto it = panels.find(type);
    ControlPanel* next = it != panels.end() ? it->second.Get() : nullptr;
    // Checked before anything is closed, so a type without a panel leaves the shown one open and
    // working.
    if (!next || next == activePanel.Get()) return;
    // The old panel closes first, so its widgets are switched off before the new panel's are
    // switched on.
    if (ControlPanel* shown = activePanel.Get()) shown->OnClose();
    if (MenuPanelManager* menu = PanelManager()) menu->OpenPanel(next->GetPanelAnimator());
    next->OnOpen();
    // Until this line ActivePanel still gives the old panel, even inside the new panel's OnOpen.
    activePanel = next;
}

void ControlsPanelManager::SwitchSubPanel(ControlsType type, int index) {
    SwitchPanel(type);
    // Also reached when the type was already shown; the call then changes only the sub-panel.
    if (auto* controller = dynamic_cast<SubPanelsController*>(activePanel.Get()))
        controller->OnOpen(index);
}
