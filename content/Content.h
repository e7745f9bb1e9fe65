// The game's authored content: the layer table, object templates and scenes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Content {

// Registers layers, templates and scenes once per run.
void RegisterAll();
// Adds the platform services a game world needs: simulation (physics, navigation,
// animation) and presentation (window, rendering, input, user interface, sound). Headless
// worlds get the null back ends of the presentation services.
void InstallSystems(Engine::World& world, bool headless);
void InstallSimulationSystems(Engine::World& world);
void InstallPresentationSystems(Engine::World& world, bool headless);
// Window, device and rendering.
void InstallRenderSystems(Engine::World& world, bool headless);
// Input, user interface and sound.
void InstallInteractionSystems(Engine::World& world, bool headless);
// The engine showcase's interaction: keyboard and drag-pad walking of the capsule, a button
// with a label, and a looping sound on the capsule.
void AddInteractionShowcase(Engine::SceneObject& capsule);
// The scene a normal start opens.
std::string FirstScene();
// The folder of the game's content, which holds its data files: as set (the program sets it
// from --content-dir or FindContentDir), else found from the program's own folder.
void SetContentDir(std::string dir);
const std::string& ContentDir();
// Whether a folder holds the game's content: a data folder in it.
bool IsContentDir(const std::string& dir);
// Where a built or installed program keeps its content, from the program's folder: the places
// in the order looked at, and the first that holds content (empty when none does).
std::vector<std::string> ContentDirCandidates(const std::string& programFolder);
std::string FindContentDir(const std::string& programFolder);
// The folder of the content data files.
std::string DataDir();
// A data file of the content by its name, in DataDir().
std::string DataFile(std::string_view name);

}  // namespace Content
