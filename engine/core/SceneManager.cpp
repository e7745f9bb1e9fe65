#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
struct Registered {
    SceneManager::Builder builder;
    int buildIndex;
};
std::map<std::string, Registered, std::less<>>& Registry() {
    static std::map<std::string, Registered, std::less<>> registry;
    return registry;
}
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    auto& r = Registry();
    auto it = r.find(name);
    int index = it != r.end() ? it->second.buildIndex : static_cast<int>(r.size());
    r[std::move(name)] = {std::move(builder), index};
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

std::vector<std::string> SceneManager::RegisteredScenes() {
    std::vector<std::string> out;
    for (auto& [name, r] : Registry()) out.push_back(name);
    return out;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    World::Current().RequestLoad(name, mode, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        World::Current().RequestLoad(name, mode, nullptr);  // logs the error
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    World::Current().RequestLoad(name, mode, op);
    return op;
}

void SceneManager::UnloadScene(std::string_view name) {
    World& w = World::Current();
    if (w.inFrame) {
        bool loaded = false;
        for (Scene* s : w.LoadedScenes()) loaded = loaded || s->Name() == name;
        if (!loaded) {
            Debug::LogError("Can't unload scene '" + std::string(name) + "': it is not loaded");
            return;
        }
        w.pendingUnloads.emplace_back(name);
        return;
    }
    w.UnloadByName(name);
}

void World::UnloadByName(std::string_view name) {
    for (Scene* s : LoadedScenes()) {
        if (s->Name() != name) continue;
        UnloadSceneNow(*s);
        if (!activeScene) {
            auto loaded = LoadedScenes();
            activeScene = loaded.empty() ? NewScene("Untitled", -1) : loaded.front();
            activeScene->loaded = true;
        }
        return;
    }
    Debug::LogError("Can't unload scene '" + std::string(name) + "': it is not loaded");
}

Scene& SceneManager::GetActiveScene() { return World::Current().ActiveScene(); }

bool SceneManager::SetActiveScene(Scene& scene) {
    World& w = World::Current();
    if (!scene.IsLoaded() || &scene == w.dontDestroyScene || &scene == w.prototypeScene)
        return false;
    if (w.activeScene != &scene) {
        Scene* old = w.activeScene;
        w.activeScene = &scene;
        if (old) w.activeSceneChanged.Invoke(*old, scene);
    }
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* s : World::Current().LoadedScenes())
        if (s->Name() == name) return s;
    return nullptr;
}

int SceneManager::SceneCount() {
    return static_cast<int>(World::Current().LoadedScenes().size());
}

Scene& SceneManager::GetSceneAt(int index) { return *World::Current().LoadedScenes().at(index); }

Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() { return World::Current().sceneLoaded; }
Event<Scene&>& SceneManager::SceneUnloaded() { return World::Current().sceneUnloaded; }
Event<Scene&, Scene&>& SceneManager::ActiveSceneChanged() {
    return World::Current().activeSceneChanged;
}

// ---------------------------------------------------------------------------------------------
// The world's side of loading.

void World::RequestLoad(std::string_view name, LoadSceneMode mode,
                        std::shared_ptr<AsyncOperation> op) {
    if (!SceneManager::IsRegistered(name)) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded: no scene of that name is registered");
        return;
    }
    if (op) {
        op->sceneName = std::string(name);
        op->mode = mode;
        asyncLoads.push_back(std::move(op));
    } else {
        pendingLoads.push_back({std::string(name), mode, nullptr});
    }
}

Scene* World::PrepareScene(const std::string& name) {
    auto it = Registry().find(name);
    Scene* scene = NewScene(name, it->second.buildIndex);
    Scene* previous = buildingScene;
    buildingScene = scene;
    try {
        it->second.builder(*scene);
    } catch (const std::exception& e) {
        Debug::LogException("Scene '" + name + "' failed to build: " + e.what());
    }
    buildingScene = previous;
    return scene;
}

void World::ProcessSceneLoads() {
    if (!pendingUnloads.empty()) {
        std::vector<std::string> names;
        names.swap(pendingUnloads);
        for (const std::string& n : names) UnloadByName(n);
    }
    auto unloadAll = [this] {
        for (Scene* s : LoadedScenes()) UnloadSceneNow(*s);
    };
    if (!pendingLoads.empty()) {
        std::vector<PendingLoad> batch;
        batch.swap(pendingLoads);
        for (auto& load : batch) {
            if (load.mode == LoadSceneMode::Single) unloadAll();
            Scene* scene = PrepareScene(load.name);
            ActivatePreparedScene(*scene, load.mode);
        }
    }
    for (size_t i = 0; i < asyncLoads.size();) {
        auto op = asyncLoads[i];
        if (op->stage == 0) {
            // The request frame passes; preparing starts on the next.
            op->stage = 1;
            ++i;
            continue;
        }
        if (op->stage == 1) {
            op->prepared = PrepareScene(op->sceneName);
            op->progress = 0.9f;
            op->stage = 2;
        }
        if (op->stage == 2 && op->AllowSceneActivation) {
            if (op->mode == LoadSceneMode::Single) unloadAll();
            ActivatePreparedScene(*op->prepared, op->mode);
            op->progress = 1.0f;
            op->done = true;
            asyncLoads.erase(asyncLoads.begin() + static_cast<std::ptrdiff_t>(i));
            op->Completed.Invoke(*op);
            continue;
        }
        ++i;
    }
}

}  // namespace Engine
