// The game scene's object pool: copies of object templates are taken and given back instead of
// being created and destroyed; one pool per template name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/core/pool/PoolEventProcessor.h"
#include "game/core/util/SlowUpdateProc.h"

class PoolManager : public Engine::Component {
public:
    class PoolConfig {
    public:
        // The template the copies are made from; its name is the pool's name.
        Engine::Ref<Engine::SceneObject> Prefab;
        int InitialCount = 2;
        // Upper bound of vacant plus in-use copies of this pool.
        int MaximumCount = 100;
        // The concrete type of each component of the template that is IInitable, in order.
        std::vector<std::type_index> InitableComponents;

        Engine::SceneObject* Wrapper() const { return wrapper.Get(); }
        int ItemsInUse() const { return itemsInUse; }
        void SetItemsInUse(int value) { itemsInUse = value; }

    private:
        friend class PoolManager;
        Engine::Ref<Engine::SceneObject> wrapper;
        int itemsInUse = 0;
    };

    class PoolFillRequest {
    public:
        // The pool's own vacant list, not a copy of it.
        std::vector<Engine::Ref<Engine::SceneObject>>* VacantObjects = nullptr;
        PoolConfig* Config = nullptr;
        int ToFillCount = 0;
    };

    // Record when each object was taken and report the objects in use.
    bool IsDebug = false;
    std::vector<Engine::SceneObject*> DebugArray;
    int TotalItemsCount = 0;
    int ItemInUseCount = 0;

    PoolManager();
    ~PoolManager() override;

    // Fails with "PoolManager is not initialized" when no pool manager has woken in the scene.
    static PoolManager& Instance();

    // Creates the template's pool unless one of that name exists.
    void InitPoolingPrefab(Engine::SceneObject& prefab, int initialCount);
    void InitPoolingPrefab(Engine::Component& prefab, int initialCount) {
        InitPoolingPrefab(prefab.GetSceneObject(), initialCount);
    }

    // Makes room in the template's pool (created as a take would create it) for this many more
    // takes: as many copies more, and a maximum that lets them all be taken. For a taker that
    // knows how many it can hold at once, so that the pool never runs dry, which would queue a
    // refill that grows it in the background during play. Each taker asks for its own.
    void MakeRoom(Engine::SceneObject& prefab, int takes);
    // Room for one take of each template listed, a template listed n times getting n; nulls
    // are passed by.
    void MakeRoomForEach(const std::vector<Engine::SceneObject*>& takes);

    Engine::SceneObject* GetFromPool(Engine::SceneObject& prefab);
    Engine::SceneObject* GetFromPool(Engine::SceneObject& prefab, const Engine::Vector3& position,
                                     const Engine::Quaternion& rotation);
    template <typename T>
    requires std::is_base_of_v<Engine::Component, T> T* GetFromPool(T& prefab) {
        return ComponentOf<T>(GetFromPool(prefab.GetSceneObject()));
    }
    template <typename T>
    requires std::is_base_of_v<Engine::Component, T> T* GetFromPool(
        T& prefab, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
        return ComponentOf<T>(GetFromPool(prefab.GetSceneObject(), position, rotation));
    }
    // The template's component T stands for the template; null when it has none.
    template <typename T>
    requires std::is_base_of_v<Engine::Component, T> T* GetFromPool(Engine::SceneObject& prefab) {
        T* component = prefab.GetComponent<T>();
        return component ? GetFromPool(*component) : nullptr;
    }

    // Takes from an existing pool; never creates one.
    Engine::SceneObject* GetFromPoolNotInitable(std::string_view poolName,
                                                const Engine::Vector3& position,
                                                const Engine::Quaternion& rotation);
    template <typename T>
    requires std::is_base_of_v<Engine::Component, T> T* GetFromPoolNotInitable(
        std::string_view poolName, const Engine::Vector3& position,
        const Engine::Quaternion& rotation) {
        return ComponentOf<T>(GetFromPoolNotInitable(poolName, position, rotation));
    }

    bool ReturnToPool(Engine::SceneObject* object);
    bool ReturnToPool(Engine::Component* component) {
        return ReturnToPool(component ? &component->GetSceneObject() : nullptr);
    }
    // Returns the object after the delay in scaled time, unless it was returned and taken again
    // in between: a delayed return belongs to the take it was asked for.
    bool ReturnToPoolWithDelay(Engine::SceneObject* object, float delay);
    bool ReturnToPoolWithDelay(Engine::Component* component, float delay) {
        return ReturnToPoolWithDelay(component ? &component->GetSceneObject() : nullptr, delay);
    }
    // Runs the callback at the object's next return only.
    bool AddBeforeReturnEvent(Engine::SceneObject* object, PoolEvent callback);
    bool AddBeforeReturnEvent(Engine::Component* component, PoolEvent callback) {
        return AddBeforeReturnEvent(component ? &component->GetSceneObject() : nullptr,
                                    std::move(callback));
    }

    // The template of an object in use; null when the object is null or not in use.
    Engine::SceneObject* PrefabOf(Engine::SceneObject* object) const;

    // Writes component T of each object in use that has one, in take order, from the start of
    // the caller's array until it is full; gives the number written.
    template <typename T>
    int GetItemInUse(std::span<T*> items) const {
        int written = 0;
        for (const CopyRecord* r = activeHead; r && written < static_cast<int>(items.size());
             r = r->next) {
            Engine::SceneObject* object = r->object.Get();
            if (!object) continue;
            if (T* c = object->GetComponent<T>()) items[written++] = c;
        }
        return written;
    }

    PoolConfig* GetConfig(const Engine::SceneObject& prefab) { return GetConfig(prefab.Name()); }
    PoolConfig* GetConfig(std::string_view poolName);

    void Awake() override;
    void FixedUpdate() override;

private:
    using VacantList = std::vector<Engine::Ref<Engine::SceneObject>>;
    struct Pool {
        PoolConfig config;
        bool configured = false;
        // Vacant copies; the end is the top of the stack.
        VacantList vacant;
    };
    // What the pool knows of each copy it made. `takes` counts the takes of the copy so that a
    // delayed return can tell whether the object is still in the use it was asked for.
    struct CopyRecord {
        PoolConfig* config = nullptr;
        VacantList* vacant = nullptr;
        Engine::Ref<Engine::SceneObject> object;
        uint32_t takes = 0;
        bool inUse = false;
        bool debugRecorded = false;
        float takenAt = 0.0f;
        // Objects in use, in take order.
        CopyRecord* prev = nullptr;
        CopyRecord* next = nullptr;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    template <typename T>
    static T* ComponentOf(Engine::SceneObject* object) {
        return object ? object->GetComponent<T>() : nullptr;
    }

    Pool* FindPool(std::string_view name);
    CopyRecord* FindInUse(const Engine::SceneObject& object);
    const CopyRecord* FindInUse(const Engine::SceneObject& object) const;
    bool MakeCopy(PoolConfig& config, VacantList& vacant);
    int Grow(PoolFillRequest& request);
    void CallInitables(Engine::SceneObject& object, const PoolConfig& config, bool init);
    void LinkInUse(CopyRecord& record);
    void UnlinkInUse(CopyRecord& record);
    void AutoFill();
    void DebugReport();
    Engine::Routine DelayedReturn(Engine::Ref<Engine::SceneObject> object, uint32_t take,
                                  float delay);

    static Engine::Ref<PoolManager> instance;

    std::unordered_map<std::string, Pool, NameHash, std::equal_to<>> storage;
    // Every copy ever made, keyed by its handle; in use when the record says so.
    std::unordered_map<uint64_t, CopyRecord> copies;
    CopyRecord* activeHead = nullptr;
    CopyRecord* activeTail = nullptr;
    std::vector<PoolFillRequest> fillRequests;
    PoolEventProcessor eventProcessor;
    std::optional<SlowUpdateProc> slowUpdateProc;
    std::optional<SlowUpdateProc> autoFillUpdateProc;
};
