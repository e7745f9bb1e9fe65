// The running game: scenes, objects, callbacks, routines, delayed calls and the main loop.
#pragma once

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace Engine {

// A platform service stepped by the main loop (physics, rendering, input, audio).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Before anything else in a frame: input polling.
    virtual void OnFrameBegin() {}
    // After the FixedUpdate callbacks of one fixed step: simulation and contact callbacks.
    virtual void OnFixedStep() {}
    // After Update and before routines and LateUpdate: animation.
    virtual void OnAfterUpdate() {}
    // After LateUpdate.
    virtual void OnLateUpdate() {}
    // After destruction and scene loads: drawing and sound.
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
    // Lower runs first within each phase.
    virtual int Order() const { return 0; }
};

struct RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    int64_t frame = 0;
    int64_t fixedStep = 0;
    // The frame at whose end a routine waiting for the end of a frame goes on.
    int64_t endFrame = 0;
    std::function<bool()> condition;
    bool cancelled = false;
    bool running = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this run; there is one at a time.
    static World& Current();
    static World* CurrentOrNull();

    // One rendered frame of the given real length in seconds.
    void Frame(float realDeltaSeconds);
    // Frames of a fixed length, for headless runs and tests.
    void RunFrames(int count, float frameSeconds = 1.0f / 60.0f);
    void RunSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);

    template <typename T, typename... A>
    T& AddSystem(A&&... args) {
        auto sys = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *sys;
        systemsByType[std::type_index(typeid(T))] = sys.get();
        systems.push_back(std::move(sys));
        SortSystems();
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        auto it = systemsByType.find(std::type_index(typeid(T)));
        return it == systemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Every active, enabled component of the type in the loaded scenes.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponent(
            [&](Component& c) {
                if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
            },
            includeInactive);
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachComponent(
            [&](Component& c) {
                if (!found)
                    if (auto* t = dynamic_cast<T*>(&c)) found = t;
            },
            includeInactive);
        return found;
    }
    void ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive) const;
    void ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) const;

    // Quitting: the loop ends after the current frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Calls OnGUI of every component that has one (the user-interface layer calls it while
    // its immediate-mode frame is open).
    void DispatchOnGUI();
    // Whether any component may answer OnGUI.
    bool HasOnGUI() const {
        return lists[GuiList].items.size() > static_cast<size_t>(lists[GuiList].holes);
    }

    TimeState& GetTimeState() { return time; }
    int64_t FixedStepCount() const { return fixedSteps; }
    size_t ObjectCount() const { return objectCount; }
    size_t RoutineCount() const;

    // Scenes (SceneManager forwards here).
    // While a replacing load has unloaded the old scenes and not yet shown the new one, an
    // empty scene that is not loaded stands in.
    Scene& ActiveScene() { return activeScene ? *activeScene : noScene; }
    Scene& DontDestroyScene() { return *dontDestroyScene; }
    Scene& PrototypeScene() { return *prototypeScene; }
    std::vector<Scene*> LoadedScenes() const;
    Scene* LoadedScene(std::string_view name) const;
    // A load at the end of the current frame; with an operation, built over the frames before
    // (an unknown name logs an error).
    void RequestLoad(std::string_view name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op);
    // At once between frames; asked for during a frame, at its end, so that no object goes
    // under its own callback.
    void RequestUnload(std::string_view name);
    // False for a scene that is not loaded and for the two scenes of the world's own.
    bool SetActiveScene(Scene& scene);
    // Work of the scene being built, run after the step that adds it (see SceneManager).
    void AddBuildStep(std::function<void()> step);
    Event<Scene&, LoadSceneMode>& SceneLoadedEvent() { return sceneLoaded; }
    Event<Scene&>& SceneUnloadedEvent() { return sceneUnloaded; }
    Event<Scene&, Scene&>& ActiveSceneChangedEvent() { return activeSceneChanged; }

    // Objects (the free functions of Template.h forward here).
    void Destroy(Object& object, float delay);
    void DestroyImmediate(Object& object);
    void DontDestroyOnLoad(SceneObject& object);
    // An object tree built where nothing runs (the prototype scene), by the given builder; it
    // is destroyed again when the builder fails, and the failure goes on to the caller.
    SceneObject* BuildDetached(const std::string& name,
                               const std::function<void(SceneObject&)>& build);
    // Moves a detached tree under the parent (or into the scene objects are made in), places
    // it and wakes it.
    void PlaceDetached(SceneObject& tree, Transform* parent, bool worldSpace,
                       const Vector3* position, const Quaternion* rotation);
    // The prototypes of the templates, built once per world.
    SceneObject* CachedPrototype(std::string_view name);
    void CachePrototype(const std::string& name, SceneObject& prototype);

    // A routine suspends (Routine's awaiters call it).
    void SuspendRoutine(RoutineEntry& entry, std::coroutine_handle<> leaf, RoutineWait kind,
                        double amount, std::function<bool()> condition);

private:
    // The object model: objects, components and transforms change the world's lists as they
    // are made, switched and moved.
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    enum ListKind { FixedList = 0, UpdateList = 1, LateList = 2, GuiList = 3 };
    // The flag of each list's callback when a class leaves it at the base.
    static constexpr uint8_t ListSkipFlags[4] = {Component::SkipFixedUpdate, Component::SkipUpdate,
                                                 Component::SkipLateUpdate, Component::SkipOnGUI};
    struct CallbackList {
        std::vector<Component*> items;
        int holes = 0;
        int iterating = 0;
    };
    struct InvokeEntry {
        Component* owner;
        std::string operation;
        std::function<void()> call;
        double due;
        float rate;
        bool cancelled;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
    };
    // A scene being built: its builder first, then the steps that the builder and the steps
    // add, each run right after the step that added it. A step's share of the build is split
    // evenly between itself and the steps it adds, so that the share done only ever rises.
    struct BuildStep {
        std::function<void()> work;
        double share = 1.0;
    };
    struct SceneBuild {
        Scene* scene = nullptr;
        std::deque<BuildStep> steps;
        std::vector<std::function<void()>> added;
        double done = 0.0;
    };
    struct AsyncLoad {
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<SceneBuild> build;
    };
    struct DelayedDestroy {
        ObjectTable::Handle handle;
        double due;
    };

    // Objects.
    SceneObject* NewObject(std::string name, Scene* scene);
    void RefreshActivation(SceneObject& root);
    void RefreshDestroyFlags(SceneObject& o, bool parentGoing);
    void ApplyActivation(SceneObject& object, bool parentActive);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void ComponentAdded(Component& c);
    void ComponentSetEnabled(Component& c, bool value);
    void MoveToScene(SceneObject& object, Scene* scene);
    // Moves a root object from its scene's root list to another scene's.
    void MoveRoot(SceneObject& root, Scene& target);
    void Reparent(Transform& t, Transform* newParent, bool worldPositionStays, bool activate);
    Scene& CreationScene();
    void FreeObject(SceneObject& object);
    void RequestDestroy(Object& object);
    void DestroyNow(Object& object);
    void DestroyObjectTree(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void ProcessDestroyQueue();

    // Callbacks.
    // Every list of the callbacks the component's class overrides.
    void JoinLists(Component& c);
    void RemoveFromList(ListKind kind, Component& c);
    void RemoveFromAllLists(Component& c);
    void RunList(ListKind kind);
    void CompactList(ListKind kind);
    void RunPendingStarts();
    template <typename F>
    void Guarded(Component& c, const char* where, F&& f);
    // Calls every active component's callback, over a snapshot of them.
    template <typename F>
    void Broadcast(const char* where, F&& call);

    // Routines and delayed calls.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopAllRoutines(Component& owner);
    void ResumeRoutines(bool fixedPhase);
    void ResumeEndOfFrameRoutines();
    void ResumeEntry(RoutineEntry& e);
    void CleanRoutines();
    void AddInvoke(Component& owner, std::string operation, std::function<void()> call, float delay,
                   float rate);
    void CancelInvokes(Component& owner, std::string_view operation, bool all);
    bool HasInvoke(const Component& owner, std::string_view operation, bool any) const;
    void RunInvokes();
    void StopOwned(Component& c);

    // Scenes.
    Scene* NewScene(std::string name, int buildIndex);
    std::unique_ptr<SceneBuild> StartBuild(const std::string& name);
    // Runs the build's steps until none is left or, when the budget in seconds is not
    // negative, until it is spent (one step at least); true when the scene is built.
    bool RunBuildSteps(SceneBuild& build, double budget);
    void ActivatePreparedScene(Scene& scene, LoadSceneMode mode);
    void UnloadByName(std::string_view name);
    void UnloadSceneNow(Scene& scene);
    void ProcessSceneLoads();
    void SortSystems();

    TimeState time;
    int64_t fixedSteps = 0;
    bool quitRequested = false;

    std::vector<std::unique_ptr<WorldSystem>> systems;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType;

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* dontDestroyScene = nullptr;
    Scene* prototypeScene = nullptr;
    Scene* buildingScene = nullptr;
    std::unordered_map<std::string, SceneObject*> prototypes;

    std::vector<SceneObject*> allObjects;  // owned; each knows its index
    size_t objectCount = 0;

    CallbackList lists[4];
    std::vector<ObjectTable::Handle> pendingStart;
    std::vector<ObjectTable::Handle> startBatch;
    std::vector<ObjectTable::Handle> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;

    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<std::unique_ptr<RoutineEntry>> spareRoutines;
    uint64_t nextRoutineId = 1;
    int resumingDepth = 0;
    // A deque: calls asked for while the due ones run are appended without moving the entry
    // being run, so it is called in place, with nothing copied.
    std::deque<InvokeEntry> invokes;
    bool runningInvokes = false;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene&, Scene&> activeSceneChanged;

    std::vector<PendingLoad> pendingLoads;
    std::vector<AsyncLoad> asyncLoads;
    SceneBuild* currentBuild = nullptr;
    // Scenes to unload where loads are processed: asked for during a frame, an unload waits
    // there, so no object is freed under its own callback.
    std::vector<std::string> pendingUnloads;
    bool inFrame = false;
    bool inEndOfFrame = false;
    Scene noScene;
};

}  // namespace Engine
