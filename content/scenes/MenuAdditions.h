// What the menu scene offers to the parts that quality, benchmark and music add to it.
#pragma once

namespace Engine {
class SceneObject;
}

namespace Content::Scenes {

// Objects of the menu scene, filled by the menu's builder before the additions run.
struct MenuParts {
    Engine::SceneObject* Canvas = nullptr;
    Engine::SceneObject* MainPanel = nullptr;
    // The settings panel's content area; sound rows come first, additions go below them. Its
    // children are stacked from the top, each across the full width at its own height.
    Engine::SceneObject* SettingsContent = nullptr;
    // The object carrying the menu's LoadSceneController.
    Engine::SceneObject* SceneLoader = nullptr;
    // The object carrying the menu's MenuPanelManager.
    Engine::SceneObject* PanelManager = nullptr;
};

// The first-visit benchmark launch.
void AddBenchmarkLauncher(MenuParts& parts);
// Quality level and traffic density controls in the settings panel.
void AddQualitySettings(MenuParts& parts);
// The menu's background music.
void AddMenuMusic(MenuParts& parts);

}  // namespace Content::Scenes
