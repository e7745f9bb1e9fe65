// The panel manager on the controls root of the game canvas: it registers the panels below it,
// shows one at a time through the menu panel switcher on its object, and tells each panel when it
// opens and closes.
#pragma once

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/controls/panels/ControlPanel.h"
#include "game/controls/panels/ControlsType.h"

namespace Engine {
class RectTransform;
}
class MenuPanelManager;

class ControlsPanelManager : public Engine::Component {
public:
    // The path of the controls root in the game scene.
    static constexpr const char* ControlsPath = "UI/Canvas/Game/Controls";

    // The registered manager; without one, the manager on the controls root; else null.
    static ControlsPanelManager* Instance();

    // Shows the panel of the type; nothing when there is none or it is already shown.
    void SwitchPanel(ControlsType type);
    // Shows the panel of the type, then, when the shown panel has sub-panels, the one of the index.
    void SwitchSubPanel(ControlsType type, int index);
    // Registers the panels again; the placement of the panel of the type, or null.
    Engine::RectTransform* GetControlPanel(ControlsType type);
    // The panel first opened under a menu panel switcher, following switchers within switchers;
    // null when there is none.
    ControlPanel* GetControlPanel(MenuPanelManager* manager) const;

    ControlPanel* ActivePanel() const { return activePanel.Get(); }

    // Fails with "Can't find ControlPanel component or MenuPanelManager" when no starting panel
    // is found.
    void Awake() override;

private:
    void RegisterPanels();
    MenuPanelManager* PanelManager();

    static Engine::Ref<ControlsPanelManager> instance;
    Engine::Ref<ControlPanel> activePanel;
    std::unordered_map<ControlsType, Engine::Ref<ControlPanel>> panels;
    Engine::Ref<MenuPanelManager> panelManager;
};
