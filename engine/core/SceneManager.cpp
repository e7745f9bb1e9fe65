/*
 * Keeps a registry of scene builders by name and turns load and unload requests into work on the
 * current world. The static calls forward to World, which queues loads, and also unloads asked for
 * during a frame. ProcessSceneLoads then takes the queues in a fixed order: unloads, direct loads,
 * background loads. A build is a list of steps run from the front, straight through for a direct
 * load or within a time budget per call for a background one, before the scene is activated.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
struct Registered {
    SceneManager::Builder builder;
    int buildIndex;
};
// Built on first use, so a scene can be registered even during static initialisation. The
// transparent comparator lets a string_view be looked up without making a string.
std::map<std::string, Registered, std::less<>>& Registry() {
    static std::map<std::string, Registered, std::less<>> registry;
    return registry;
}
float asyncLoadFrameBudget = 0.008f;
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    auto& r = Registry();
    auto it = r.find(name);
    // A name registered again keeps its index and only swaps its builder. A new name takes the
    // count before it is inserted, so the third scene gets 2.
    int index = it != r.end() ? it->second.buildIndex : static_cast<int>(r.size());
    r[std::move(name)] = {std::move(builder), index};
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

// Names come out in the map's alphabetical order, not by build index.
std::vector<std::string> SceneManager::RegisteredScenes() {
    std::vector<std::string> out;
    for (auto& [name, r] : Registry()) out.push_back(name);
    return out;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    World::Current().RequestLoad(name, mode, nullptr);
}

// Returns null for an unregistered name, so callers must check before using the operation.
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
    World::Current().RequestUnload(name);
}

void SceneManager::AddBuildStep(std::function<void()> step) {
    World::Current().AddBuildStep(std::move(step));
}

float SceneManager::AsyncLoadFrameBudget() {
    return asyncLoadFrameBudget;
}

void SceneManager::SetAsyncLoadFrameBudget(float seconds) {
    // The lower bound matters: RunBuildSteps takes a negative budget as no limit at all.
    asyncLoadFrameBudget = std::clamp(seconds, 0.0f, 0.1f);
}

Scene& SceneManager::GetActiveScene() {
    return World::Current().ActiveScene();
}

bool SceneManager::SetActiveScene(Scene& scene) {
    return World::Current().SetActiveScene(scene);
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    return World::Current().LoadedScene(name);
}

int SceneManager::SceneCount() {
    return static_cast<int>(World::Current().LoadedScenes().size());
}

Scene& SceneManager::GetSceneAt(int index) {
    // An index out of range throws std::out_of_range; a negative one does too, as it converts to a
    // huge unsigned value.
    return *World::Current().LoadedScenes().at(index);
}

Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() {
    return World::Current().SceneLoadedEvent();
}
Event<Scene&>& SceneManager::SceneUnloaded() {
    return World::Current().SceneUnloadedEvent();
}
Event<Scene&, Scene&>& SceneManager::ActiveSceneChanged() {
    return World::Current().ActiveSceneChangedEvent();
}

// ---------------------------------------------------------------------------------------------
// The world's side of loading.

Scene* World::LoadedScene(std::string_view name) const {
    for (Scene* s : LoadedScenes())
        if (s->Name() == name) return s;
    return nullptr;
}

bool World::SetActiveScene(Scene& scene) {
    // Only a loaded scene can be active, and never the two the world keeps for itself. Choosing
    // the scene that is already active returns true without raising the event.
    if (!scene.IsLoaded() || &scene == dontDestroyScene || &scene == prototypeScene) return false;
    if (activeScene != &scene) {
        Scene* old = activeScene;
        activeScene = &scene;
        if (old) activeSceneChanged.Invoke(*old, scene);
    }
    return true;
}

void World::RequestUnload(std::string_view name) {
    if (!inFrame) {
        UnloadByName(name);
        return;
    }
    // Checked now so that the error appears at the call; UnloadByName looks the name up again when
    // the queue is processed, as the scene may be gone by then.
    if (!LoadedScene(name)) {
        Debug::LogError("Can't unload scene '" + std::string(name) + "': it is not loaded");
        return;
    }
    pendingUnloads.emplace_back(name);
}

void World::UnloadByName(std::string_view name) {
    Scene* scene = LoadedScene(name);
    if (!scene) {
        Debug::LogError("Can't unload scene '" + std::string(name) + "': it is not loaded");
        return;
    }
    UnloadSceneNow(*scene);
    // The world must not stay without an active scene: the first one still loaded takes over, or
    // an empty "Untitled" scene when none is left.
    if (!activeScene) {
        auto loaded = LoadedScenes();
        activeScene = loaded.empty() ? NewScene("Untitled", -1) : loaded.front();
        activeScene->loaded = true;
    }
}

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
        asyncLoads.push_back({std::move(op), nullptr});
    } else {
        pendingLoads.push_back({std::string(name), mode});
    }
}

// The name must be registered, since the lookup is used unchecked; RequestLoad refuses others
// before they are queued.
std::unique_ptr<World::SceneBuild> World::StartBuild(const std::string& name) {
    auto it = Registry().find(name);
    auto build = std::make_unique<SceneBuild>();
    build->scene = NewScene(name, it->second.buildIndex);
    Scene* scene = build->scene;
    // A copy: a scene registered again while this one builds leaves this build its builder.
    auto builder = [builder = it->second.builder, scene] {
        if (builder) builder(*scene);
    };
    // The builder is the first step and stands for the whole build, a share of 1.0 that is divided
    // as steps add further steps.
    build->steps.push_back({std::move(builder), 1.0});
    return build;
}

void World::AddBuildStep(std::function<void()> step) {
    if (!step) return;
    if (!currentBuild) {
        step();
        return;
    }
    // Held apart until the running step returns; RunBuildSteps then places it ahead of the steps
    // already waiting.
    currentBuild->added.push_back(std::move(step));
}

// Runs steps until none is left or the budget in seconds is spent, and returns whether the build
// is finished. The clock is read only after a step, so at least one runs and a long step can
// overrun the budget.
bool World::RunBuildSteps(SceneBuild& build, double budget) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (!build.steps.empty()) {
        BuildStep step = std::move(build.steps.front());
        build.steps.pop_front();
        // Saved and put back after the step, so a build started inside another one leaves the
        // outer build current again.
        Scene* previousScene = buildingScene;
        SceneBuild* previousBuild = currentBuild;
        buildingScene = build.scene;
        currentBuild = &build;
        try {
            step.work();
        } catch (const std::exception& e) {
            // What the failed step added is dropped with it; the rest of the scene is built.
            build.added.clear();
            Debug::LogException("Scene '" + build.scene->Name() + "' failed to build: " + e.what());
        }
        buildingScene = previousScene;
        currentBuild = previousBuild;
        // The step's share is split evenly between itself and the steps it added. A builder with
        // share 1.0 that adds three steps counts 0.25 as done and gives each of them 0.25, so the
        // shares still sum to 1.
        const double share = step.share / static_cast<double>(build.added.size() + 1);
        // Pushed to the front from last to first, so the added steps run in the order they were
        // added and before older ones.
        for (size_t k = build.added.size(); k-- > 0;)
            build.steps.push_front({std::move(build.added[k]), share});
        build.added.clear();
        build.done += share;
        if (budget >= 0.0 && std::chrono::duration<double>(Clock::now() - start).count() >= budget)
            break;
    }
    return build.steps.empty();
}

void World::ProcessSceneLoads() {
    if (!pendingUnloads.empty()) {
        std::vector<std::string> names;
        // Swapped out first, so a request made by a callback during the unloading goes to a fresh
        // queue and cannot disturb this loop. The direct loads below do the same.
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
            std::unique_ptr<SceneBuild> build = StartBuild(load.name);
            // A negative budget runs the whole build here.
            RunBuildSteps(*build, -1.0);
            ActivatePreparedScene(*build->scene, load.mode);
        }
    }
    // The index moves on only when the entry stays in the list; an activated one is erased and its
    // successor slides into the same place.
    for (size_t i = 0; i < asyncLoads.size();) {
        AsyncOperation& op = *asyncLoads[i].operation;
        if (op.stage == AsyncOperation::Stage::Requested) {
            // The request frame passes; building starts on the next.
            op.stage = AsyncOperation::Stage::Building;
            asyncLoads[i].build = StartBuild(op.sceneName);
            ++i;
            continue;
        }
        if (op.stage == AsyncOperation::Stage::Building) {
            SceneBuild& build = *asyncLoads[i].build;
            const bool built =
                RunBuildSteps(build, static_cast<double>(SceneManager::AsyncLoadFrameBudget()));
            // With a quarter of the shares done, progress is 0.225. The cap keeps rounding in the
            // sum from passing 0.9, and a finished build is set to exactly 0.9.
            op.progress = built ? 0.9f : std::min(0.9f, 0.9f * static_cast<float>(build.done));
            if (built) op.stage = AsyncOperation::Stage::Built;
            // The scene is shown on a later frame than its last step: a frame carries building
            // or activation, not both.
            ++i;
            continue;
        }
        if (op.AllowSceneActivation) {
            // The operation and the scene pointer are taken out before the erase, which destroys
            // the build. Erasing before activation means that callbacks run from here on find the
            // list without this entry.
            std::shared_ptr<AsyncOperation> done = std::move(asyncLoads[i].operation);
            Scene* scene = asyncLoads[i].build->scene;
            asyncLoads.erase(asyncLoads.begin() + static_cast<std::ptrdiff_t>(i));
            if (done->mode == LoadSceneMode::Single) unloadAll();
            ActivatePreparedScene(*scene, done->mode);
            // Progress and the done flag are set before Completed is raised, so its listeners see
            // a finished operation.
            done->progress = 1.0f;
            done->done = true;
            done->Completed.Invoke(*done);
            continue;
        }
        ++i;
    }
}

}  // namespace Engine
