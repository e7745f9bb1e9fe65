// Scenes registered by name, loaded replacing the open ones or additively, at once or in the
// background with progress.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

// A background scene load. The scene is built over frames while the open ones still run and
// draw; progress rises to 0.9 with the steps of the build and reaches 1 when the scene is
// activated, which waits while AllowSceneActivation is false.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowSceneActivation = true;
    Event<AsyncOperation&> Completed;

private:
    friend class World;
    enum class Stage { Requested, Building, Built };
    std::string sceneName;
    LoadSceneMode mode = LoadSceneMode::Single;
    float progress = 0.0f;
    bool done = false;
    Stage stage = Stage::Requested;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registered scenes are known to every world of the run.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredScenes();

    // The load happens at the end of the current frame. An unknown name logs an error.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene: at once between frames, at the end of the frame when asked for
    // during one (so no object goes under its own callback). An unknown name logs an error.
    static void UnloadScene(std::string_view name);

    // Inside a scene's builder, or a step of it: work that a background load may run on a
    // later frame. Each step runs right after the step that added it, so a builder reads as
    // if it ran straight through; a direct load runs every step at once. Outside a build the
    // step runs at once.
    static void AddBuildStep(std::function<void()> step);
    // The time a background load may spend building in each frame. [Limits: 0 <= value <= 0.1]
    // [Units: seconds] A frame runs one step at least, so 0 builds one step per frame, the same
    // on every machine: repeatable runs use it.
    static float AsyncLoadFrameBudget();
    static void SetAsyncLoadFrameBudget(float seconds);

    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    static int SceneCount();
    static Scene& GetSceneAt(int index);

    // Raised with the scene and the mode after its objects woke.
    static Event<Scene&, LoadSceneMode>& SceneLoaded();
    // Raised after the scene's objects were destroyed.
    static Event<Scene&>& SceneUnloaded();
    static Event<Scene&, Scene&>& ActiveSceneChanged();
};

}  // namespace Engine
