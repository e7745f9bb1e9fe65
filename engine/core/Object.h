// Base of scene objects and components: a name, an identity and a weak handle that reads
// as null once the object is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Object;

// Slot table behind weak handles. A handle is (index, generation); destroying an object bumps
// its slot's generation so every handle to it reads as null at once.
class ObjectTable {
public:
    struct Handle {
        uint32_t index = 0;
        uint32_t generation = 0;
        bool operator==(const Handle&) const = default;
    };

    static Handle Register(Object* object);
    static void Unregister(Handle handle);
    static Object* Resolve(Handle handle) {
        auto& slots = Slots();
        if (handle.generation == 0 || handle.index >= slots.size()) return nullptr;
        const Slot& s = slots[handle.index];
        return s.generation == handle.generation ? s.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Read inline by every handle's look-up, many thousand times a frame.
    static std::vector<Slot>& Slots() { return slots; }
    static std::vector<uint32_t>& FreeList();
    static inline std::vector<Slot> slots;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectTable::Handle GetHandle() const { return handle; }
    // Unique for the whole run, never reused.
    int64_t GetInstanceID() const { return instanceId; }

    // True once Destroy was asked for, before the object is actually gone.
    bool IsDestroyRequested() const { return destroyRequested; }

    virtual std::string ToString() const;

protected:
    friend class World;
    bool destroyRequested = false;
    // Destroy was asked for this very object, not only for an object above it.
    bool destroyAsked = false;

private:
    ObjectTable::Handle handle;
    int64_t instanceId;
};

// Weak reference to an engine object. Reads as null after the target was destroyed, the way the
// platform's destroyed objects compare equal to null.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) handle = object->GetHandle();
    }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(ObjectTable::Resolve(handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { handle = {}; }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    // Two refs are equal when they point at the same live object, or are both null.
    template <typename U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const Object*>(Get()) == static_cast<const Object*>(o.Get());
    }
    bool operator==(const T* o) const { return Get() == o; }

    ObjectTable::Handle GetHandle() const { return handle; }

private:
    ObjectTable::Handle handle;
};

// True when the pointer is non-null and its object has not been destroyed or asked to be.
inline bool IsUsable(const Object* o) { return o && !o->IsDestroyRequested(); }

}  // namespace Engine
