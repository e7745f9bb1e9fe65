/*
 * Keeps inactive copies of each template under a holder and lends them out again and again. The
 * first use of a template builds its pool. A take pops a vacant copy, places it, activates it and
 * calls Init; a return runs the before-return callbacks, deactivates the copy, calls DeInit and
 * parks it under the holder. A CopyRecord, found by handle key, ties each copy to its pool and
 * numbers its takes, so that a late return can be told from a current one. FixedUpdate drives the
 * gradual refill and the debug report.
 */
#include "game/core/pool/PoolManager.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/core/flow/GameManager.h"
#include "game/core/pool/IInitable.h"
#include "game/core/util/GameException.h"

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

namespace {
constexpr float DebugReportPeriod = 10.0f;
constexpr float AutoFillPeriod = 0.6f;
constexpr int RefillCopies = 3;

// User-interface rectangles keep their local values; everything else keeps its world placement.
void Reparent(Transform& t, Transform* parent) {
    t.SetParent(parent, !t.IsRectTransform());
}
}  // namespace

Engine::Ref<PoolManager> PoolManager::instance;

PoolManager::PoolManager() = default;
PoolManager::~PoolManager() = default;

PoolManager& PoolManager::Instance() {
    if (PoolManager* p = instance.Get()) return *p;
    throw Game::GameException("PoolManager is not initialized");
}

void PoolManager::Awake() {
    // A later pool manager stays inert.
    if (instance) return;
    instance = this;
    slowUpdateProc.emplace([this] { DebugReport(); }, DebugReportPeriod);
    autoFillUpdateProc.emplace([this] { AutoFill(); }, AutoFillPeriod);
}

void PoolManager::FixedUpdate() {
    // The two timers are created in Awake by the manager that became the instance, so in an inert
    // one both tests fail.
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    if (autoFillUpdateProc) autoFillUpdateProc->ProceedOnFixedUpdate();
}

PoolManager::Pool* PoolManager::FindPool(std::string_view name) {
    auto it = storage.find(name);
    return it == storage.end() ? nullptr : &it->second;
}

// A resting copy has a record too, but it is reported as null here, just like an object that did
// not come from a pool.
PoolManager::CopyRecord* PoolManager::FindInUse(const SceneObject& object) {
    auto it = copies.find(PoolEventProcessor::KeyOf(object));
    return it != copies.end() && it->second.inUse ? &it->second : nullptr;
}

const PoolManager::CopyRecord* PoolManager::FindInUse(const SceneObject& object) const {
    return const_cast<PoolManager*>(this)->FindInUse(object);
}

PoolManager::PoolConfig* PoolManager::GetConfig(std::string_view poolName) {
    Pool* pool = FindPool(poolName);
    // The configured flag is set at the end of InitPoolingPrefab, so a pool still being built
    // gives null.
    return pool && pool->configured ? &pool->config : nullptr;
}

// Pools are keyed by the template's name, so templates need distinct names: for a name already
// known the call returns at once and the first template's pool stays in use, with its count
// unchanged.
void PoolManager::InitPoolingPrefab(SceneObject& prefab, int initialCount) {
    const std::string& name = prefab.Name();
    if (FindPool(name)) return;
    // Checked before storage is touched, so a refused template leaves no empty pool behind.
    if (name.find("(Clone)") != std::string::npos)
        throw Game::GameException("Prefab based objects are only allowed");

    // The entry exists before the first copy is made, so a copy that asks for the same template
    // while waking finds this pool and does not build it again. Records and fill requests keep
    // pointers to its config and vacant list, so a pool must stay at its address.
    Pool& pool = storage[name];
    PoolConfig& config = pool.config;
    config.Prefab = &prefab;
    config.InitialCount = initialCount;
    for (int i = 0; i < prefab.ComponentCount(); ++i) {
        Engine::Component* c = prefab.GetComponentAt(i);
        if (dynamic_cast<IInitable*>(c)) config.InitableComponents.emplace_back(typeid(*c));
    }

    SceneObject* holder = SceneObject::Create(name + "_Pool");
    holder->GetTransform().SetParent(&GetTransform());
    holder->GetTransform().SetPosition(Engine::Vec3::Zero);
    config.wrapper = holder;

    pool.vacant.reserve(initialCount > 0 ? static_cast<size_t>(initialCount) : 0);
    for (int i = 0; i < initialCount; ++i) MakeCopy(config, pool.vacant);
    pool.configured = true;
}

// Adds copies on top of those already vacant, and raises the maximum to match. With 2 vacant, 3 in
// use and 4 takes, the target is 6 vacant copies, the maximum becomes at least 9, the list gets
// room for 9 and four copies are made.
void PoolManager::MakeRoom(SceneObject& prefab, int takes) {
    if (takes <= 0) return;
    InitPoolingPrefab(prefab, 2);
    Pool* pool = FindPool(prefab.Name());
    if (!pool) return;
    PoolConfig& config = pool->config;
    VacantList& vacant = pool->vacant;
    const size_t copies = vacant.size() + static_cast<size_t>(takes);
    config.MaximumCount =
        std::max(config.MaximumCount, config.itemsInUse + static_cast<int>(copies));
    // Room for every copy to come back without the list moving.
    vacant.reserve(copies + static_cast<size_t>(config.itemsInUse));
    // A failed copy means the template or holder is gone; without the early return this loop would
    // not end.
    while (vacant.size() < copies)
        if (!MakeCopy(config, vacant)) return;
}

void PoolManager::MakeRoomForEach(const std::vector<SceneObject*>& takes) {
    // A handful of templates at a scene's start: a list searched beats a map built.
    std::vector<std::pair<SceneObject*, int>> counts;
    for (SceneObject* o : takes) {
        if (!o) continue;
        auto it =
            std::find_if(counts.begin(), counts.end(), [o](const auto& c) { return c.first == o; });
        if (it == counts.end())
            counts.emplace_back(o, 1);
        else
            ++it->second;
    }
    // Takes of the same template are summed first: the list A, B, null, A leads to MakeRoom(A, 2)
    // and then MakeRoom(B, 1).
    for (const auto& [o, n] : counts) MakeRoom(*o, n);
}

bool PoolManager::MakeCopy(PoolConfig& config, VacantList& vacant) {
    SceneObject* prefab = config.Prefab.Get();
    SceneObject* holder = config.wrapper.Get();
    if (!prefab || !holder) return false;
    SceneObject* copy = Engine::Instantiate(*prefab);
    if (!copy) return false;
    Transform& t = copy->GetTransform();
    Reparent(t, &holder->GetTransform());
    t.SetPosition(Engine::Vec3::Zero);
    // Copies rest inactive. The copy joins the vacant list at the very end, so code it runs while
    // waking cannot take it half prepared.
    copy->SetActive(false);
    ++TotalItemsCount;
    CopyRecord& record = copies[PoolEventProcessor::KeyOf(*copy)];
    record.config = &config;
    record.vacant = &vacant;
    record.object = copy;
    vacant.emplace_back(copy);
    return true;
}

// Makes one copy at most, whatever ToFillCount says, and returns how many were made. With a
// maximum of 10, ten copies in use log the warning, while 6 in use and 4 vacant give 0 silently.
int PoolManager::Grow(PoolFillRequest& request) {
    PoolConfig& config = *request.Config;
    VacantList& vacant = *request.VacantObjects;
    if (config.itemsInUse >= config.MaximumCount) {
        SceneObject* prefab = config.Prefab.Get();
        Engine::Debug::LogWarningFormat(
            "PoolManager: pool, named {0} exceed maximum object count {1}",
            prefab ? prefab->Name() : std::string(), config.MaximumCount);
        return 0;
    }
    if (static_cast<int>(vacant.size()) + config.itemsInUse >= config.MaximumCount) return 0;
    return MakeCopy(config, vacant) ? 1 : 0;
}

SceneObject* PoolManager::GetFromPool(SceneObject& prefab) {
    return GetFromPool(prefab, Engine::Vec3::Zero, Engine::Quat::Identity);
}

SceneObject* PoolManager::GetFromPool(SceneObject& prefab, const Vector3& position,
                                      const Quaternion& rotation) {
    InitPoolingPrefab(prefab, 2);
    return GetFromPoolNotInitable(prefab.Name(), position, rotation);
}

// Throws for an unknown pool and for an empty one that cannot grow, so a caller does not get null.
SceneObject* PoolManager::GetFromPoolNotInitable(std::string_view poolName, const Vector3& position,
                                                 const Quaternion& rotation) {
    Pool* pool = FindPool(poolName);
    if (!pool) throw Game::GameException("No such pool named " + std::string(poolName));
    VacantList& vacant = pool->vacant;
    // Copies destroyed behind the pool's back are dropped rather than handed out.
    while (!vacant.empty() && !vacant.back()) vacant.pop_back();
    if (vacant.empty()) {
        PoolFillRequest now{&vacant, &pool->config, 1};
        Grow(now);
    }
    if (vacant.empty()) throw Game::GameException("No such pool named " + std::string(poolName));

    SceneObject* object = vacant.back().Get();
    Transform& t = object->GetTransform();
    Reparent(t, nullptr);
    t.SetPosition(position);
    t.SetRotation(rotation);

    CopyRecord& record = copies[PoolEventProcessor::KeyOf(*object)];
    record.inUse = true;
    // The new number marks this use of the copy; returns begun under an earlier number are
    // recognised by it as out of date.
    ++record.takes;
    LinkInUse(record);
    // Stored per take, because IsDebug may change while the copy is out: a copy taken with it off
    // has no time for the report to show.
    record.debugRecorded = IsDebug;
    if (IsDebug) record.takenAt = Engine::Time::TimeSinceLevelLoad();

    // Removed before SetActive and Init run, since code in either may take from this pool again
    // and would otherwise be given the same copy.
    vacant.pop_back();
    // Taking the last copy queues a refill for AutoFill, so that later takes need not create one
    // on the spot.
    if (vacant.empty()) fillRequests.push_back({&vacant, &pool->config, RefillCopies});

    ++pool->config.itemsInUse;
    ++ItemInUseCount;
    object->SetActive(true);
    try {
        // Init runs after the counts and the record show the copy as taken, which the return in
        // the handler below relies on. That return calls DeInit as well, so a DeInit must cope
        // with an Init that stopped part-way.
        CallInitables(*object, pool->config, true);
    } catch (...) {
        // The caller never gets this copy, so no one could ever give it back: it goes back to
        // the pool now, or the pool would shrink by one copy for every failed set-up.
        ReturnToPool(object);
        throw;
    }
    return object;
}

void PoolManager::CallInitables(SceneObject& object, const PoolConfig& config, bool init) {
    for (const std::type_index& type : config.InitableComponents) {
        for (int i = 0; i < object.ComponentCount(); ++i) {
            Engine::Component* c = object.GetComponentAt(i);
            // The type must match exactly, so a component of a type the template did not have is
            // passed over, as is one already marked for destruction.
            if (c->IsDestroyRequested() || std::type_index(typeid(*c)) != type) continue;
            auto* initable = dynamic_cast<IInitable*>(c);
            if (!initable) continue;
            if (init)
                initable->Init();
            else
                initable->DeInit();
        }
    }
}

// True means the object is the pool's, not that this call returned it: a copy already resting
// under its holder also gives true, and a foreign object gives false.
bool PoolManager::ReturnToPool(SceneObject* object) {
    if (!object) return false;
    CopyRecord* record = FindInUse(*object);
    // Not in use: the pool's when it lies under this object (the object itself is not under it).
    if (!record)
        return object != &GetSceneObject() && object->GetTransform().IsChildOf(GetTransform());

    // Remembered before the callbacks run. If the take was number 4 and a callback returns the
    // copy and takes it again, the record says 5 and this return stops.
    const uint32_t take = record->takes;
    eventProcessor.InvokeBeforeReturnToPoolEvents(*object);
    // A callback may have returned (or returned and taken again) this object already; going on
    // would store it twice.
    if (!record->inUse || record->takes != take) return true;

    object->SetActive(false);
    PoolConfig& config = *record->config;
    --config.itemsInUse;
    CallInitables(*object, config, false);

    record->inUse = false;
    record->debugRecorded = false;
    UnlinkInUse(*record);

    // The copy becomes available at this point, after DeInit; stored earlier, it could be handed
    // out by a take made during its own shutdown.
    record->vacant->emplace_back(object);
    if (SceneObject* holder = config.wrapper.Get())
        Reparent(object->GetTransform(), &holder->GetTransform());
    object->GetTransform().SetPosition(Engine::Vec3::Zero);
    --ItemInUseCount;
    return true;
}

// Gives false for a copy that is already resting, unlike ReturnToPool. When several delays are
// pending for the same take, the first to end returns the copy and the others find that use over.
bool PoolManager::ReturnToPoolWithDelay(SceneObject* object, float delay) {
    if (!object) return false;
    const CopyRecord* record = FindInUse(*object);
    if (!record) return false;
    StartRoutine(DelayedReturn(object, record->takes, delay));
    return true;
}

Engine::Routine PoolManager::DelayedReturn(Engine::Ref<SceneObject> object, uint32_t take,
                                           float delay) {
    co_await Engine::WaitForSeconds(delay);
    SceneObject* o = object.Get();
    if (!o) co_return;
    const CopyRecord* record = FindInUse(*o);
    // Returned since, and maybe taken again: this return belonged to a use that is over.
    if (!record || record->takes != take) co_return;
    ReturnToPool(o);
}

bool PoolManager::AddBeforeReturnEvent(SceneObject* object, PoolEvent callback) {
    // Callbacks belong to the current use, so a resting copy is refused; its callback would
    // otherwise wait for the end of some later use.
    if (!object || !FindInUse(*object)) return false;
    eventProcessor.AddBeforeReturnToPoolEvent(*object, std::move(callback));
    return true;
}

// Null for a resting copy as well as for a foreign object, and also when the template itself has
// been destroyed.
SceneObject* PoolManager::PrefabOf(SceneObject* object) const {
    if (!object) return nullptr;
    const CopyRecord* record = FindInUse(*object);
    return record ? record->config->Prefab.Get() : nullptr;
}

// The chain runs through the records themselves and needs no allocation, but a record must keep
// its address while linked. Adding at the tail keeps the oldest take first.
void PoolManager::LinkInUse(CopyRecord& record) {
    record.prev = activeTail;
    record.next = nullptr;
    if (activeTail)
        activeTail->next = &record;
    else
        activeHead = &record;
    activeTail = &record;
}

// A missing neighbour means the record is at that end, so the head or tail is moved instead.
// Removing A from A, B, C makes B the head and clears its prev.
void PoolManager::UnlinkInUse(CopyRecord& record) {
    (record.prev ? record.prev->next : activeHead) = record.next;
    (record.next ? record.next->prev : activeTail) = record.prev;
    record.prev = record.next = nullptr;
}

// Adds one copy per run to the first request in the queue, which spreads the cost of creating
// them: a request for 3 copies takes three runs while later requests wait.
void PoolManager::AutoFill() {
    if (fillRequests.empty()) return;
    // The new copy wakes inside Grow and may take from a pool it empties, which queues a
    // request behind this one and may move the queue: the head is looked up again after.
    PoolFillRequest head = fillRequests.front();
    const int made = Grow(head);
    PoolFillRequest& request = fillRequests.front();
    request.ToFillCount -= made;
    // A pool never destroys copies, so one that could not grow now never will: its request
    // would hold up every request behind it for good.
    if (request.ToFillCount <= 0 || made == 0) fillRequests.erase(fillRequests.begin());
}

// Rebuilds DebugArray whenever IsDebug is on, even if ShowDebugs keeps the text out of the log.
void PoolManager::DebugReport() {
    if (!IsDebug) return;
    DebugArray.clear();
    std::string text;
    for (const CopyRecord* r = activeHead; r; r = r->next) {
        SceneObject* object = r->object.Get();
        // A copy destroyed while in use can still be linked here, with a reference that gives
        // null.
        if (!object || !r->debugRecorded) continue;
        DebugArray.push_back(object);
        text += Engine::ToText(r->takenAt) + " " + object->ToString() + "\n";
    }
    if (Game::Managers::GameManager::ShowDebugs) Engine::Debug::Log(text);
}
