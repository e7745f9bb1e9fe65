// The running game: objects, their callbacks, routines, delayed calls and scenes.
//
// Sections:
//   Main loop                      Frame: the phases below, in order
//   Callback lists                 FixedUpdate, Update, LateUpdate and OnGUI, with holes
//   Objects and activation         waking, enabling, parents and scenes of objects
//   Destruction                    at the end of the frame, after a delay, or at once
//   Templates                      trees built where nothing runs, then placed and woken
//   Searches and broadcasts        loaded scenes, object walks, application callbacks
//   Routines                       suspending and resuming by what they wait for
//   Delayed calls                  calls after a delay, repeating on their grid
//   Scenes                         making, activating and unloading scenes (loading:
//                                  SceneManager.cpp)
//
// A frame's phases:
//   1. time advances (the scaled step clamped to the maximum delta time), the last frame's
//      debug drawings go, input is polled (systems' OnFrameBegin), pending Starts run
//   2. the fixed steps the frame owes: FixedUpdate, physics (OnFixedStep), routines waiting
//      for a fixed step
//   3. pending Starts, Update, animation (OnAfterUpdate), routines, delayed calls,
//      LateUpdate, systems' OnLateUpdate
//   4. delayed destructions come due, the destroy queue, scene loads and unloads (a
//      background load builds within its budget here), the destroy queue again
//   5. drawing and sound (OnRender), routines waiting for the end of the frame,
//      systems' OnFrameEnd
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"

namespace Engine {

namespace {
// The world most recently built and not yet destroyed. The constructor sets it, Current and
// CurrentOrNull read it, and the destructor clears it if it still names that world.
World* currentWorld = nullptr;

// Visits an object before its children, depth first. Children that f adds to the object being
// visited are reached in the same walk, because the child count is read again on each turn.
template <typename F>
void ForTree(SceneObject& o, F&& f) {
    f(o);
    // Index loop: callbacks may add children.
    for (size_t i = 0; i < o.GetTransform().Children().size(); ++i)
        ForTree(o.GetTransform().Children()[i]->GetSceneObject(), f);
}
}  // namespace

// Sets up the scenes the other methods count on: one for templates, one that outlives scene
// changes, and an untitled active one, so objects can be created before any scene is loaded.
World::World() {
    if (currentWorld) Debug::LogWarning("A second world replaces the current one");
    currentWorld = this;
    prototypeScene = NewScene("Prototypes", -1);
    // NewObject and ApplyActivation both test this flag, which keeps objects here inactive, so no
    // Awake, OnEnable or Update reaches a template.
    prototypeScene->prototypes = true;
    dontDestroyScene = NewScene("DontDestroyOnLoad", -1);
    dontDestroyScene->loaded = true;
    activeScene = NewScene("Untitled", -1);
    activeScene->loaded = true;
}

World::~World() {
    // Objects first, with their callbacks, while the systems they use still exist; scenes still
    // being built go too.
    std::vector<Scene*> open;
    // The pointers are gathered first because UnloadSceneNow erases the scene from the list this
    // loop walks.
    for (auto& s : scenes)
        if (s.get() != dontDestroyScene && s.get() != prototypeScene) open.push_back(s.get());
    for (Scene* s : open) UnloadSceneNow(*s);
    UnloadSceneNow(*dontDestroyScene);
    while (!prototypeScene->roots.empty()) DestroyObjectTree(*prototypeScene->roots.back());
    // Destroying the objects only marked their routines as cancelled. The coroutine frames are
    // still allocated and are released here through their root handles.
    for (auto& e : routines)
        if (e->root) e->root.destroy();
    routines.clear();
    while (!systems.empty()) systems.pop_back();
    systemsByType.clear();
    // If a later world has taken over as the current one, this test leaves that one in place.
    if (currentWorld == this) currentWorld = nullptr;
}

World& World::Current() {
    if (!currentWorld) throw std::logic_error("No world is running");
    return *currentWorld;
}

World* World::CurrentOrNull() {
    return currentWorld;
}

// A stable sort keeps systems of equal Order in the sequence they already had, so the order of
// their per-frame calls does not shift between sorts.
void World::SortSystems() {
    std::stable_sort(systems.begin(), systems.end(),
                     [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

// ---------------------------------------------------------------------------------------------
// Main loop

void World::Frame(float realDeltaSeconds) {
    if (realDeltaSeconds < 0.0f) realDeltaSeconds = 0.0f;
    // The flag is cleared by a destructor so that it also falls back to false when a system's
    // callback throws out of the frame.
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrameScope(inFrame);
    time.frameCount++;
    time.unscaledDeltaTime = realDeltaSeconds;
    time.unscaledTime += realDeltaSeconds;
    time.realtime += realDeltaSeconds;
    // Only game time is clamped and scaled; the unscaled clocks take the full step. With a maximum
    // of 0.25 and a time scale of 0.5, a frame of 1.0 second adds 0.125 to time and 1.0 to
    // unscaledTime.
    float clamped = std::min(realDeltaSeconds, time.maximumDeltaTime);
    time.deltaTime = clamped * time.timeScale;
    time.time += time.deltaTime;

    DebugDraw::BeginFrame();
    for (auto& s : systems) s->OnFrameBegin();
    // Starts run before the fixed steps so that components enabled since the last frame can take
    // part in this frame's FixedUpdate.
    RunPendingStarts();

    // Fixed steps owed by this frame's scaled time, bounded so a long frame cannot spiral.
    time.fixedAccumulator += time.deltaTime;
    const double fixed = time.fixedDeltaTime;
    // The cap is the number of steps that cover the longest allowed frame, and at least one. A
    // maximum of 0.25 with a step of 0.1 gives ceil(2.5), so 3 steps.
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(time.maximumDeltaTime / fixed)));
    int steps = 0;
    // The small tolerance lets a sum that fell just short of a full step through rounding still
    // count as one.
    while (time.fixedAccumulator + 1e-9 >= fixed && steps < maxSteps) {
        time.inFixedStep = true;
        time.fixedTime += fixed;
        // Counted before FixedUpdate runs, so a routine that begins waiting for a fixed step
        // inside this step records the new number and is not resumed until the next step.
        fixedSteps++;
        RunList(FixedList);
        for (auto& s : systems) s->OnFixedStep();
        ResumeRoutines(true);
        time.inFixedStep = false;
        time.fixedAccumulator -= fixed;
        steps++;
    }
    // Steps beyond the cap are dropped and only the part step is kept. With step 0.25, maximum 0.5
    // and time scale 2.25, a 0.5 second frame owes 1.125; two steps run, 0.625 is left, and 0.125
    // carries over.
    if (time.fixedAccumulator >= fixed)
        time.fixedAccumulator = std::fmod(time.fixedAccumulator, fixed);

    // Run again so that components enabled during the fixed steps get their Start before this
    // frame's Update.
    RunPendingStarts();
    RunList(UpdateList);
    for (auto& s : systems) s->OnAfterUpdate();
    // Routines resume after Update and animation, so they see this frame's results, and before
    // LateUpdate, which then sees what they changed.
    ResumeRoutines(false);
    RunInvokes();
    RunList(LateList);
    for (auto& s : systems) s->OnLateUpdate();

    if (!delayedDestroys.empty()) {
        for (size_t i = 0; i < delayedDestroys.size();) {
            // The due time is measured on the scaled clock, so a time scale of zero holds delayed
            // destructions back. An object already gone no longer resolves and its entry is simply
            // dropped.
            if (time.time + 1e-9 >= delayedDestroys[i].due) {
                if (Object* o = ObjectTable::Resolve(delayedDestroys[i].handle)) RequestDestroy(*o);
                delayedDestroys.erase(delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // The queue is emptied before scene work so that objects asked for this frame end before
    // scenes change, and once more afterwards for requests made by callbacks during that work.
    ProcessDestroyQueue();
    ProcessSceneLoads();
    ProcessDestroyQueue();
    // Comes after destruction, so routines stopped by it are released in the same frame. Routines
    // that finish in the end-of-frame phase below stay listed until the next frame's cleaning.
    CleanRoutines();

    for (auto& s : systems) s->OnRender();
    ResumeEndOfFrameRoutines();
    for (auto& s : systems) s->OnFrameEnd();
}

// A quit request is noticed between frames; the frame that made it still runs to its end.
void World::RunFrames(int count, float frameSeconds) {
    for (int i = 0; i < count && !quitRequested; ++i) Frame(frameSeconds);
}

void World::RunSeconds(float seconds, float frameSeconds) {
    // Rounds up so the whole span is covered: 1 second in frames of 0.3 is 3.33, so 4 frames. The
    // small subtraction keeps a quotient just above a whole number, such as 4.0000005, from
    // costing an extra frame.
    int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-6));
    RunFrames(frames, frameSeconds);
}

template <typename F>
void World::Guarded(Component& c, const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(Format("{0} (in {1} of {2} on \"{3}\")", e.what(), where,
                                   typeid(c).name(), c.sceneObject ? c.Name() : std::string()));
    } catch (...) {
        Debug::LogException(Format("unknown exception (in {0} of \"{1}\")", where,
                                   c.sceneObject ? c.Name() : std::string()));
    }
}

// ---------------------------------------------------------------------------------------------
// Callback lists

void World::JoinLists(Component& c) {
    for (int kind = 0; kind < 4; ++kind) {
        // A class known to leave this callback at the base never rejoins the list.
        if (c.listIndex[kind] >= 0 || (c.skip & ListSkipFlags[kind])) continue;
        CallbackList& l = lists[kind];
        // The component keeps its own position in each list, which lets RemoveFromList find it
        // without a search. CompactList has to update it whenever entries move.
        c.listIndex[kind] = static_cast<int>(l.items.size());
        l.items.push_back(&c);
    }
}

void World::RemoveFromList(ListKind kind, Component& c) {
    int idx = c.listIndex[kind];
    if (idx < 0) return;
    CallbackList& l = lists[kind];
    // The slot is emptied rather than erased so that a RunList pass over this list keeps its
    // indices, even when the component removes itself from within its callback.
    l.items[idx] = nullptr;
    l.holes++;
    c.listIndex[kind] = -1;
    // Lists that are not stepped every frame (OnGUI when headless) still shed their holes.
    if (l.iterating == 0 && l.holes > 64 && l.holes * 2 > static_cast<int>(l.items.size()))
        CompactList(kind);
}

void World::RemoveFromAllLists(Component& c) {
    for (int k = 0; k < 4; ++k) RemoveFromList(static_cast<ListKind>(k), c);
}

// Slides the live entries down over the holes and keeps their order. A list of A, hole, B becomes
// A, B, and B's stored index goes from 2 to 1. This must not happen while a pass is walking the
// list.
void World::CompactList(ListKind kind) {
    CallbackList& l = lists[kind];
    size_t j = 0;
    for (size_t i = 0; i < l.items.size(); ++i) {
        if (Component* c = l.items[i]) {
            l.items[j] = c;
            c->listIndex[kind] = static_cast<int>(j);
            ++j;
        }
    }
    l.items.resize(j);
    l.holes = 0;
}

void World::RunList(ListKind kind) {
    CallbackList& l = lists[kind];
    // A count rather than a flag, since a callback can cause a nested pass over the same list;
    // only the outermost pass may pack it.
    l.iterating++;
    // The length is fixed at the start, so components that join during the pass get their first
    // call in the next one. Slots are read by index because joining may move the list's storage.
    const size_t n = l.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = l.items[i];
        // Components marked for destruction stay in their lists until the queue is processed, but
        // get no more of these calls.
        if (!c || c->destroyRequested) continue;
        switch (kind) {
            case FixedList:
                Guarded(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
                break;
            case UpdateList:
                Guarded(*c, "Update", [c] { c->Update(); });
                break;
            case LateList:
                Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
                break;
            case GuiList:
                Guarded(*c, "OnGUI", [c] { c->OnGUI(); });
                break;
        }
        // The base callbacks mark themselves as not overridden; drop such components.
        if (l.items[i] == c && (c->skip & ListSkipFlags[kind])) RemoveFromList(kind, *c);
    }
    l.iterating--;
    if (l.iterating == 0 && l.holes > 0) CompactList(kind);
}

void World::RunPendingStarts() {
    // Handles are stored instead of pointers because a component can be freed between being
    // enabled and getting its Start.
    if (pendingStart.empty()) return;
    // The batch keeps its capacity between frames; starts queued meanwhile wait for the next.
    startBatch.swap(pendingStart);
    pendingStart.clear();
    for (auto h : startBatch) {
        auto* c = static_cast<Component*>(ObjectTable::Resolve(h));
        // A component switched off before its Start is passed over and queued again by its next
        // enabling. If it was switched off and on in between, it is queued twice, and the started
        // flag drops the second entry.
        if (!c || c->destroyRequested || c->started || !c->enableCalled) continue;
        // Set before the call, so Start is not tried again after an exception, and a component
        // that switches itself off and on inside Start goes directly to the lists.
        c->started = true;
        Guarded(*c, "Start", [c] { c->Start(); });
        // Joining the lists only after Start is what guarantees that Start comes before the first
        // FixedUpdate, Update, LateUpdate or OnGUI.
        if (c->enableCalled && !c->destroyRequested) JoinLists(*c);
    }
}

void World::DispatchOnGUI() {
    RunList(GuiList);
}

// ---------------------------------------------------------------------------------------------
// Objects and activation

SceneObject* World::NewObject(std::string name, Scene* scene) {
    auto* o = new SceneObject(std::move(name));
    o->worldIndex = allObjects.size();
    allObjects.push_back(o);
    objectCount = allObjects.size();
    o->scene = scene;
    scene->roots.push_back(o);
    o->activeInHierarchy = scene->loaded && !scene->prototypes;
    return o;
}

// Picks the scene for new objects: the one being built, then the loaded active scene, then the
// first other loaded one, and last the scene that survives loads. BuildDetached relies on the
// first choice to catch objects created by its callback.
Scene& World::CreationScene() {
    if (buildingScene) return *buildingScene;
    if (activeScene && activeScene->loaded) return *activeScene;
    for (auto& s : scenes)
        if (s->loaded && s.get() != dontDestroyScene) return *s;
    return *dontDestroyScene;
}

void World::FreeObject(SceneObject& o) {
    size_t idx = o.worldIndex;
    // The last object is moved into the freed slot, so removal takes constant time but does not
    // keep the order of allObjects. The moved object's worldIndex has to follow it.
    if (idx < allObjects.size() && allObjects[idx] == &o) {
        allObjects[idx] = allObjects.back();
        allObjects[idx]->worldIndex = idx;
        allObjects.pop_back();
    }
    objectCount = allObjects.size();
    // Components go in reverse order, the transform last.
    while (!o.components.empty()) o.components.pop_back();
    // The transform was one of the components just freed, so the shortcut pointer is cleared
    // before the object's own destructor runs.
    o.transform = nullptr;
    delete &o;
}

// Brings a component as far as its state allows: Awake once, then OnEnable, then either the Start
// queue or the callback lists. Each callback can change that state, so the conditions are tested
// again after each one.
void World::ActivateComponent(Component& c) {
    SceneObject& o = *c.sceneObject;
    if (!c.awoken) {
        // Marked before the call so that an Awake which triggers activation again does not run
        // twice.
        c.awoken = true;
        Guarded(c, "Awake", [&c] { c.Awake(); });
        if (c.destroyRequested) return;
    }
    // A disabled behaviour still gets its Awake above, but stops here. Components that are not
    // behaviours stop here too and so get neither OnEnable nor Start from this path.
    if (!o.activeInHierarchy || !c.enabled || !c.IsBehaviour() || c.enableCalled) return;
    c.enableCalled = true;
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    if (!c.enableCalled || c.destroyRequested) return;
    if (!c.started)
        pendingStart.push_back(c.GetHandle());
    else
        JoinLists(c);
}

// Undoes ActivateComponent. The enableCalled flag pairs each OnDisable with an earlier OnEnable,
// and clearing it first keeps a nested call from sending OnDisable twice.
void World::DeactivateComponent(Component& c) {
    if (!c.enableCalled) return;
    c.enableCalled = false;
    RemoveFromAllLists(c);
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void World::ComponentAdded(Component& c) {
    if (c.sceneObject->activeInHierarchy) ActivateComponent(c);
}

// Disabling a component takes it off the callback lists but leaves its routines and delayed calls
// running; those are stopped when the object is deactivated or the component destroyed.
void World::ComponentSetEnabled(Component& c, bool value) {
    if (c.enabled == value) return;
    c.enabled = value;
    if (!c.IsBehaviour() || !c.sceneObject->activeInHierarchy || c.destroyRequested) return;
    if (value)
        ActivateComponent(c);
    else
        DeactivateComponent(c);
}

// Works out from the parent, or from the scene for a root, whether the tree may be active, then
// applies it. Call it after changing a parent, a scene's loaded flag or an object's place.
void World::RefreshActivation(SceneObject& root) {
    Transform* p = root.transform->Parent();
    bool parentActive = p ? p->GetSceneObject().activeInHierarchy
                          : (root.scene && root.scene->loaded && !root.scene->prototypes);
    ApplyActivation(root, parentActive);
}

void World::ApplyActivation(SceneObject& o, bool parentActive) {
    bool now = parentActive && o.activeSelf && o.scene && o.scene->loaded && !o.scene->prototypes &&
               !o.destroyRequested;
    // If the object's state does not change, its children are not visited either. This relies on
    // the tree below having been brought up to date by the same method.
    if (now == o.activeInHierarchy) return;
    // Set before the callbacks so that they read the new state, and so that a callback which
    // switches the object again starts a nested pass that can recognise the change.
    o.activeInHierarchy = now;
    if (now) {
        for (size_t i = 0; i < o.components.size(); ++i) {
            Component& c = *o.components[i];
            if (c.destroyRequested) continue;
            ActivateComponent(c);
            // The nested pass that made the change has already dealt with the children, so going
            // on would apply an outdated state to them.
            if (!o.activeInHierarchy) return;  // a callback switched the object off again
        }
    } else {
        for (size_t i = 0; i < o.components.size(); ++i) {
            Component& c = *o.components[i];
            DeactivateComponent(c);
            StopOwned(c);
            if (o.activeInHierarchy) return;  // a callback switched the object on again
        }
    }
    auto& kids = o.transform->children;
    for (size_t i = 0; i < kids.size(); ++i)
        ApplyActivation(kids[i]->GetSceneObject(), o.activeInHierarchy);
}

// Expects an object without a parent. It changes the scene of the whole tree and the root lists
// but sends no activation callbacks; PlaceDetached follows it with RefreshActivation.
void World::MoveRoot(SceneObject& root, Scene& target) {
    if (Scene* s = root.scene) {
        auto it = std::find(s->roots.begin(), s->roots.end(), &root);
        if (it != s->roots.end()) s->roots.erase(it);
    }
    MoveToScene(root, &target);
    target.roots.push_back(&root);
}

void World::MoveToScene(SceneObject& object, Scene* scene) {
    ForTree(object, [scene](SceneObject& o) { o.scene = scene; });
}

// Moves a transform under a new parent, or to the roots of its scene when the parent is null.
// Links change first, then the local pose, then the callbacks, then destruction flags and
// activation, so each step sees the finished result of the one before.
void World::Reparent(Transform& t, Transform* newParent, bool worldPositionStays, bool activate) {
    if (newParent == t.parent) return;
    SceneObject& o = t.GetSceneObject();
    // Placing an object below itself would form a loop, and the recursive tree walks would never
    // end.
    if (newParent && (newParent == &t || newParent->IsChildOf(t))) {
        Debug::LogError("Can't make \"" + o.Name() + "\" a child of an object that lies under it");
        return;
    }
    // The world pose must be read while the old parent is still linked, because it is computed
    // through that parent.
    Vector3 wp = t.Position();
    Quaternion wr = t.Rotation();
    Vector3 ws = t.LossyScale();
    t.ShapeChanged();  // leaves the transforms above it

    if (t.parent) {
        auto& siblings = t.parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
    } else if (o.scene) {
        auto& roots = o.scene->roots;
        auto it = std::find(roots.begin(), roots.end(), &o);
        if (it != roots.end()) roots.erase(it);
    }
    t.parent = newParent;
    if (newParent) {
        newParent->children.push_back(&t);
        Scene* s = newParent->GetSceneObject().scene;
        // A child belongs to its parent's scene, so the whole tree takes over that scene when the
        // parent lives in another.
        if (s != o.scene) MoveToScene(o, s);
    } else if (o.scene) {
        o.scene->roots.push_back(&o);
    }
    t.ParentChanged();
    t.ShapeChanged();
    if (worldPositionStays) {
        if (newParent) {
            t.localPosition = newParent->InverseTransformPoint(wp);
            t.localRotation = glm::normalize(Quat::Inverse(newParent->Rotation()) * wr);
            Vector3 ps = newParent->LossyScale();
            // Divides world scale by the parent's: 3 under a parent of 2 gives a local 1.5. On an
            // axis where the parent's scale is almost zero the world value is kept, which avoids
            // an infinite or undefined scale.
            auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
            t.localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        } else {
            t.localPosition = wp;
            t.localRotation = wr;
            t.localScale = ws;
        }
    }
    t.MarkDirty();
    for (size_t i = 0; i < o.components.size(); ++i) {
        Component& c = *o.components[i];
        if (c.awoken && o.activeInHierarchy)
            Guarded(c, "OnTransformParentChanged", [&c] { c.OnTransformParentChanged(); });
    }
    // Taken out from under an object that is to be destroyed, it lives on, as it would with
    // the platform: the destruction at the end of the frame takes the tree as it is then.
    const bool parentGoing = newParent && newParent->GetSceneObject().destroyRequested;
    // An object moved under a doomed parent becomes doomed as well, and one moved away is released
    // unless its own destruction was asked for.
    if (o.destroyRequested != (o.destroyAsked || parentGoing)) RefreshDestroyFlags(o, parentGoing);
    // PlaceDetached passes false here so that it can set the position and rotation before anything
    // in the tree wakes.
    if (activate) RefreshActivation(o);
}

// Recomputes the inherited destruction mark down a tree. Objects and components asked for by
// themselves keep the mark when the parent's is lifted, since destroyAsked is separate from
// destroyRequested.
void World::RefreshDestroyFlags(SceneObject& o, bool parentGoing) {
    const bool going = o.destroyAsked || parentGoing;
    if (o.destroyRequested == going) return;
    o.destroyRequested = going;
    for (auto& c : o.components) c->destroyRequested = going || c->destroyAsked;
    for (Transform* child : o.transform->children)
        RefreshDestroyFlags(child->GetSceneObject(), going);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::Destroy(Object& object, float delay) {
    // A delay of zero or less goes to the queue for the end of this frame. A delayed object is not
    // marked until it comes due, so it goes on running as normal until then.
    if (delay > 0.0f) {
        delayedDestroys.push_back({object.GetHandle(), time.time + delay});
        return;
    }
    RequestDestroy(object);
}

void World::DestroyImmediate(Object& object) {
    DestroyNow(object);
}

// The request is applied to the topmost object, because only roots are listed in a scene; asking
// for a child therefore keeps its whole tree.
void World::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.GetTransform().Root().GetSceneObject();
    if (root.GetScene() == dontDestroyScene) return;
    MoveRoot(root, *dontDestroyScene);
}

// Marks now and frees later. destroyAsked means this very object was requested, while
// destroyRequested also covers everything beneath a requested object, which searches and callback
// passes then skip.
void World::RequestDestroy(Object& object) {
    if (object.destroyAsked) return;
    const bool already = object.destroyRequested;
    object.destroyAsked = true;
    if (already) {
        // Already going with an object above it; asked for itself too, it stays asked for
        // even when taken out from under that object.
        destroyQueue.push_back(object.GetHandle());
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(&object)) {
        ForTree(*o, [](SceneObject& x) {
            x.destroyRequested = true;
            for (auto& c : x.components) c->destroyRequested = true;
        });
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Can't destroy the Transform of \"" + c->Name() +
                            "\"; destroy the object instead");
            // The request is withdrawn so that the transform is left exactly as it was before the
            // call.
            c->destroyAsked = false;
            return;
        }
        c->destroyRequested = true;
    }
    destroyQueue.push_back(object.GetHandle());
}

void World::ProcessDestroyQueue() {
    // OnDestroy callbacks may request more destructions, so batches are taken until none are left.
    // Handles of objects already freed along with a parent resolve to null and are passed over.
    while (!destroyQueue.empty()) {
        std::vector<ObjectTable::Handle> batch;
        batch.swap(destroyQueue);
        for (auto h : batch)
            if (Object* o = ObjectTable::Resolve(h)) DestroyNow(*o);
    }
}

void World::DestroyNow(Object& object) {
    if (auto* o = dynamic_cast<SceneObject*>(&object)) {
        DestroyObjectTree(*o);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) return;
        DestroyComponentNow(*c);
    }
}

// Order matters: OnDisable first, then routines and delayed calls are stopped, then OnDestroy, and
// only then is the memory released. After the erase the reference is no longer valid.
void World::DestroyComponentNow(Component& c) {
    c.destroyRequested = true;
    DeactivateComponent(c);
    StopOwned(c);
    // A component whose object was never active has had no Awake, and so gets no OnDestroy either.
    if (c.awoken) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    SceneObject& o = *c.sceneObject;
    auto it = std::find_if(o.components.begin(), o.components.end(),
                           [&c](auto& p) { return p.get() == &c; });
    if (it != o.components.end()) o.components.erase(it);
}

void World::DestroyObjectTree(SceneObject& root) {
    // Detach first so the tree is no longer found by searches.
    Transform& t = *root.transform;
    t.ShapeChanged();
    if (t.parent) {
        auto& siblings = t.parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t.parent = nullptr;
    } else if (root.scene) {
        auto& roots = root.scene->roots;
        auto it = std::find(roots.begin(), roots.end(), &root);
        if (it != roots.end()) roots.erase(it);
    }
    // The whole tree is marked before any callback runs, so that a callback which starts a routine
    // or adds a delayed call on one of these components is refused.
    ForTree(root, [](SceneObject& x) {
        x.destroyRequested = true;
        for (auto& c : x.components) c->destroyRequested = true;
    });
    // Every component is switched off, then told of its end, then freed.
    ForTree(root, [this](SceneObject& x) {
        x.activeInHierarchy = false;
        for (size_t i = 0; i < x.components.size(); ++i) {
            DeactivateComponent(*x.components[i]);
            StopOwned(*x.components[i]);
        }
    });
    // A separate pass, so that by the time any OnDestroy runs, the whole tree has been switched
    // off while its objects still exist and can be read.
    ForTree(root, [this](SceneObject& x) {
        for (size_t i = 0; i < x.components.size(); ++i) {
            Component& c = *x.components[i];
            if (c.awoken) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
        }
    });
    std::vector<SceneObject*> order;
    ForTree(root, [&order](SceneObject& x) { order.push_back(&x); });
    // The list has parents before children, so walking it backwards frees children first. For a
    // root with A, its child A1, and B, the order is B, A1, A, root.
    for (size_t i = order.size(); i-- > 0;) {
        order[i]->transform->children.clear();
        FreeObject(*order[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// Templates: trees built where nothing runs, then placed and woken

SceneObject* World::BuildDetached(const std::string& name,
                                  const std::function<void(SceneObject&)>& build) {
    // Remembered and put back on both paths, so that builds can be nested and a failed one does
    // not leave later objects landing among the templates.
    Scene* previous = buildingScene;
    buildingScene = prototypeScene;
    SceneObject* tree = NewObject(name, prototypeScene);
    try {
        build(*tree);
    } catch (...) {
        buildingScene = previous;
        DestroyObjectTree(*tree);
        throw;
    }
    buildingScene = previous;
    return tree;
}

// Moves a sleeping tree to its parent or to the current creation scene, sets its pose, and wakes
// it last, so that Awake and OnEnable already see the final place.
void World::PlaceDetached(SceneObject& tree, Transform* parent, bool worldSpace,
                          const Vector3* position, const Quaternion* rotation) {
    Transform& t = tree.GetTransform();
    if (parent)
        Reparent(t, parent, worldSpace, false);
    else
        MoveRoot(tree, CreationScene());
    if (position) t.SetPosition(*position);
    if (rotation) t.SetRotation(*rotation);
    RefreshActivation(tree);
}

SceneObject* World::CachedPrototype(std::string_view name) {
    auto cached = prototypes.find(std::string(name));
    if (cached == prototypes.end()) return nullptr;
    if (ObjectTable::Resolve(cached->second->GetHandle())) return cached->second;
    prototypes.erase(cached);
    return nullptr;
}

void World::CachePrototype(const std::string& name, SceneObject& prototype) {
    prototypes[name] = &prototype;
}

// ---------------------------------------------------------------------------------------------
// Searches and broadcasts

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    // The scene that survives loads is left out here, although ForEachObject does search it.
    for (auto& s : scenes)
        if (s->loaded && s.get() != dontDestroyScene && !s->prototypes) out.push_back(s.get());
    return out;
}

void World::ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (o.destroyRequested) return;
        // Leaving an inactive object skips everything below it, which is right because no object
        // under an inactive one is active.
        if (!includeInactive && !o.activeInHierarchy) return;
        fn(o);
        auto& kids = o.GetTransform().Children();
        for (size_t i = 0; i < kids.size(); ++i) walk(kids[i]->GetSceneObject());
    };
    for (auto& s : scenes) {
        if (!s->loaded || s->prototypes) continue;
        // Walks a copy of the root list, since the callback may add roots or move objects under a
        // parent while the loop runs.
        auto roots = s->roots;
        for (SceneObject* r : roots) walk(*r);
    }
}

void World::ForEachComponent(const std::function<void(Component&)>& fn,
                             bool includeInactive) const {
    ForEachObject(
        [&](SceneObject& o) {
            for (size_t i = 0; i < o.components.size(); ++i) {
                Component& c = *o.components[i];
                if (c.destroyRequested) continue;
                // The enabled flag counts only for behaviours; other components on an active
                // object are passed on whatever its value.
                if (!includeInactive && c.IsBehaviour() && !c.enabled) continue;
                fn(c);
            }
        },
        includeInactive);
}

template <typename F>
void World::Broadcast(const char* where, F&& call) {
    // A callback may destroy others: each is looked up again before it is called.
    std::vector<ObjectTable::Handle> targets;
    // The targets are components on active objects, with disabled behaviours left out. Those added
    // by a callback during the broadcast are not told.
    ForEachComponent([&](Component& c) { targets.push_back(c.GetHandle()); }, false);
    for (auto h : targets)
        if (auto* c = static_cast<Component*>(ObjectTable::Resolve(h)))
            Guarded(*c, where, [&call, c] { call(*c); });
}

void World::SetApplicationPaused(bool paused) {
    Broadcast("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SetApplicationFocus(bool focused) {
    Broadcast("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    Broadcast("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

// ---------------------------------------------------------------------------------------------
// Routines

void Routine::WaitAwaiter::await_suspend(Handle h) {
    if (RoutineEntry* e = h.promise().entry)
        World::Current().SuspendRoutine(*e, h, kind, amount, std::move(condition));
}

void World::SuspendRoutine(RoutineEntry& e, std::coroutine_handle<> leaf, RoutineWait kind,
                           double amount, std::function<bool()> condition) {
    e.leaf = leaf;
    e.wait = kind;
    // The frame and fixed step of the wait are noted so that ResumeRoutines can insist on a later
    // one.
    e.frame = time.frameCount;
    e.fixedStep = fixedSteps;
    switch (kind) {
        case RoutineWait::EndOfFrame:
            // A wait begun in Update of frame 10 ends in frame 10. One begun during the
            // end-of-frame phase itself gets 11; otherwise the routine would resume again in the
            // same pass without end.
            e.endFrame = time.frameCount + (inEndOfFrame ? 1 : 0);
            break;
        case RoutineWait::ScaledTime:
            e.until = time.time + amount;
            break;
        case RoutineWait::RealTime:
            e.until = time.unscaledTime + amount;
            break;
        case RoutineWait::Until:
        case RoutineWait::While:
            e.condition = std::move(condition);
            break;
        default:
            break;
    }
}

// A child routine shares its parent's entry, so its waits replace the entry's leaf and the next
// resume goes straight to the child. Returning the child's handle starts it at once, without
// waiting for a frame.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    child.promise().entry = parent.promise().entry;
    child.promise().parent = parent;
    return child;
}

// The routine runs up to its first wait before this returns. The handle holds only an id, so it
// can outlive the routine and then matches nothing.
RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.sceneObject->activeInHierarchy || owner.destroyRequested) {
        Debug::LogError("Routine couldn't be started because the object \"" + owner.Name() +
                        "\" is inactive");
        return {};
    }
    auto h = routine.Release();
    std::unique_ptr<RoutineEntry> entry;
    if (spareRoutines.empty()) {
        entry = std::make_unique<RoutineEntry>();
    } else {
        entry = std::move(spareRoutines.back());
        spareRoutines.pop_back();
    }
    RoutineEntry* e = entry.get();
    // Lets StopRoutine and StopAllRoutines return at once for owners that never started one,
    // instead of searching the list at each deactivation.
    owner.hadRoutines = true;
    e->id = nextRoutineId++;
    e->owner = &owner;
    e->root = h;
    e->leaf = h;
    h.promise().entry = e;
    // The entry is listed before its first run so that the routine can be stopped from within. Its
    // address stays fixed when the list grows, which the pointer in the promise depends on.
    routines.push_back(std::move(entry));
    ResumeEntry(*e);
    return {e->id};
}

void World::ResumeEntry(RoutineEntry& e) {
    // The old wait is cleared before resuming, as the coroutine may record a new one before
    // control comes back.
    e.wait = RoutineWait::None;
    e.condition = nullptr;
    // Keeps ResumeRoutines from resuming a coroutine that is already executing, for example when a
    // routine runs a frame itself.
    e.running = true;
    resumingDepth++;
    e.leaf.resume();
    resumingDepth--;
    e.running = false;
    if (e.root.done()) {
        auto root = Routine::Handle::from_address(e.root.address());
        if (auto ex = root.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& x) {
                // A cancelled routine may have lost its owner while it was running, so the owner's
                // name is read only if it was not cancelled.
                Debug::LogException(Format("{0} (in a routine of \"{1}\")", x.what(),
                                           e.cancelled ? std::string() : e.owner->Name()));
            } catch (...) {
                Debug::LogException("unknown exception in a routine");
            }
        }
        // Finished routines are flagged the same way as stopped ones, and CleanRoutines handles
        // both.
        e.cancelled = true;
    }
}

// Called in both phases: with true it serves only waits for a fixed step, with false the frame and
// time waits and the conditions. Routines started along the way are appended and tested too, but
// they have not waited long enough yet.
void World::ResumeRoutines(bool fixedPhase) {
    for (size_t i = 0; i < routines.size(); ++i) {
        RoutineEntry* e = routines[i].get();
        if (e->cancelled || e->running) continue;
        // Requires a new frame, so a wait of zero seconds, or a condition that is already true,
        // still pauses the routine until the next frame.
        bool later = time.frameCount > e->frame;
        bool ready = false;
        try {
            switch (e->wait) {
                case RoutineWait::FixedStep:
                    ready = fixedPhase && fixedSteps > e->fixedStep;
                    break;
                case RoutineWait::NextFrame:
                    ready = !fixedPhase && later;
                    break;
                case RoutineWait::ScaledTime:
                    ready = !fixedPhase && later && time.time + 1e-7 >= e->until;
                    break;
                case RoutineWait::RealTime:
                    ready = !fixedPhase && later && time.unscaledTime + 1e-7 >= e->until;
                    break;
                case RoutineWait::Until:
                    ready = !fixedPhase && later && e->condition();
                    break;
                case RoutineWait::While:
                    ready = !fixedPhase && later && !e->condition();
                    break;
                case RoutineWait::EndOfFrame:
                case RoutineWait::None:
                    break;
            }
        } catch (const std::exception& x) {
            Debug::LogException(Format("{0} (in a routine's wait condition)", x.what()));
            e->cancelled = true;
            continue;
        }
        if (ready) ResumeEntry(*e);
    }
}

void World::ResumeEndOfFrameRoutines() {
    inEndOfFrame = true;
    for (size_t i = 0; i < routines.size(); ++i) {
        RoutineEntry* e = routines[i].get();
        if (e->cancelled || e->running || e->wait != RoutineWait::EndOfFrame) continue;
        if (e->endFrame <= time.frameCount) ResumeEntry(*e);
    }
    inEndOfFrame = false;
}

void World::CleanRoutines() {
    // A routine may have run this frame itself, and destroying a coroutine that is still executing
    // is not allowed, so cleaning waits for a call with none in progress.
    if (resumingDepth > 0) return;
    // Finished entries are kept for the next routines rather than freed.
    size_t kept = 0;
    for (size_t i = 0; i < routines.size(); ++i) {
        std::unique_ptr<RoutineEntry>& e = routines[i];
        if (!e->cancelled) {
            if (kept != i) routines[kept] = std::move(e);
            ++kept;
            continue;
        }
        // Destroying the root frame also destroys the objects held in it. The entry is then reset
        // so that nothing of the old routine carries over when it is used again.
        if (e->root) e->root.destroy();
        *e = RoutineEntry{};
        spareRoutines.push_back(std::move(e));
    }
    routines.resize(kept);
}

// Only sets a flag, so a routine can stop itself and the list is not changed under a running loop.
// Both id and owner must match; another component's handle has no effect.
void World::StopRoutine(Component& owner, RoutineHandle handle) {
    if (!owner.hadRoutines) return;
    for (auto& e : routines)
        if (e->id == handle.id && e->owner == &owner) e->cancelled = true;
}

void World::StopAllRoutines(Component& owner) {
    if (!owner.hadRoutines) return;
    for (auto& e : routines)
        if (e->owner == &owner) e->cancelled = true;
}

// Stopped and finished routines no longer count, even while their entries still wait for
// CleanRoutines.
size_t World::RoutineCount() const {
    size_t n = 0;
    for (auto& e : routines)
        if (!e->cancelled) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void World::AddInvoke(Component& owner, std::string operation, std::function<void()> call,
                      float delay, float rate) {
    // A component on its way out (asked from its OnDestroy, say) gets no further calls.
    if (owner.destroyRequested) return;
    owner.hadInvokes = true;
    // A negative delay counts as zero, making the call due at the next RunInvokes. A rate of zero
    // or less means a single call.
    invokes.push_back({&owner, std::move(operation), std::move(call),
                       time.time + std::max(0.0f, delay), rate, false});
}

// Entries are flagged here and erased at the end of RunInvokes, so a delayed call can cancel
// itself or others without shifting the list being walked.
void World::CancelInvokes(Component& owner, std::string_view operation, bool all) {
    if (!owner.hadInvokes) return;
    for (auto& i : invokes)
        if (i.owner == &owner && (all || i.operation == operation)) i.cancelled = true;
}

bool World::HasInvoke(const Component& owner, std::string_view operation, bool any) const {
    if (!owner.hadInvokes) return false;
    for (auto& i : invokes)
        if (!i.cancelled && i.owner == &owner && (any || i.operation == operation)) return true;
    return false;
}

void World::RunInvokes() {
    if (invokes.empty()) return;
    runningInvokes = true;
    // Calls added by a delayed call lie beyond this count and wait for a later frame, even with no
    // delay.
    const size_t n = invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes[i].cancelled || time.time + 1e-7 < invokes[i].due) continue;
        InvokeEntry& entry = invokes[i];
        Component* owner = entry.owner;
        // The next call is counted from the due time and not from now, so lateness does not add
        // up: due at 2.0 with rate 0.5 and run at 2.1, it is next due at 2.5. Each entry is called
        // at most once a frame, so missed calls are made up over the following frames.
        if (entry.rate > 0.0f)
            entry.due += entry.rate;
        else
            entry.cancelled = true;
        Guarded(*owner, "a delayed call", [&] {
            if (entry.call) {
                // A stored function takes precedence; without one the operation is looked up by
                // name on the owner, and an unknown name is only logged.
                entry.call();
            } else if (!owner->CallOperation(entry.operation, {})) {
                Debug::Log("Trying to invoke " + entry.operation + " on \"" + owner->Name() +
                           "\": no such operation");
            }
        });
    }
    runningInvokes = false;
    std::erase_if(invokes, [](const InvokeEntry& i) { return i.cancelled; });
}

// Must run before a component is freed, because routine and delayed-call entries hold plain
// pointers to their owner.
void World::StopOwned(Component& c) {
    StopAllRoutines(c);
    CancelInvokes(c, {}, true);
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene* World::NewScene(std::string name, int buildIndex) {
    auto s = std::make_unique<Scene>();
    s->name = std::move(name);
    s->buildIndex = buildIndex;
    Scene* raw = s.get();
    scenes.push_back(std::move(s));
    return raw;
}

void World::UnloadSceneNow(Scene& scene) {
    while (!scene.roots.empty()) DestroyObjectTree(*scene.roots.back());
    // A scene still being built was never announced as loaded, so it goes without an unload event.
    bool wasLoaded = scene.loaded;
    scene.loaded = false;
    if (wasLoaded && &scene != dontDestroyScene) sceneUnloaded.Invoke(scene);
    // The two permanent scenes are emptied but kept, since the world holds pointers to them for
    // its whole life.
    if (&scene == dontDestroyScene || &scene == prototypeScene) return;
    if (activeScene == &scene) activeScene = nullptr;
    // Erasing the entry frees the scene, so the caller's reference is invalid once this returns.
    std::erase_if(scenes, [&scene](auto& p) { return p.get() == &scene; });
}

void World::ActivatePreparedScene(Scene& scene, LoadSceneMode mode) {
    // Must be set before RefreshActivation, which treats objects in a scene that is not loaded as
    // inactive.
    scene.loaded = true;
    // An added scene leaves the active one as it is, unless there is none. The active scene
    // changes before the new objects wake, so objects created in their Awake land in the new
    // scene.
    if (mode == LoadSceneMode::Single || !activeScene) {
        // After a replacing load the old scene is gone: the change is told from the stand-in.
        Scene* old = activeScene ? activeScene : &noScene;
        activeScene = &scene;
        time.levelLoadTime = time.time;
        if (old != &scene) activeSceneChanged.Invoke(*old, scene);
    }
    auto roots = scene.roots;
    for (SceneObject* r : roots)
        if (ObjectTable::Resolve(r->GetHandle())) RefreshActivation(*r);
    // Sent after the roots have been activated, so listeners find the objects awake and enabled,
    // while their Start is still to come.
    sceneLoaded.Invoke(scene, mode);
}

}  // namespace Engine
