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

// A background scene load. Progress runs to 0.9 while the scene is prepared and reaches 1 when
// it is activated; activation waits while AllowSceneActivation is false.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowSceneActivation = true;
    Event<AsyncOperation&> Completed;

private:
    friend class World;
    std::string sceneName;
    LoadSceneMode mode = LoadSceneMode::Single;
    float progress = 0.0f;
    bool done = false;
    int stage = 0;
    Scene* prepared = nullptr;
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
