// Multicast callbacks: each callback knows its owner and operation, so "add unless present" and
// "remove this one" work, and callbacks of destroyed owners are skipped.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

namespace detail {
inline uint64_t NextCallbackId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace detail

template <typename... Args>
class Callback {
public:
    Callback() = default;

    // A free function; equal to another callback of the same function.
    Callback(void (*fn)(Args...)) : fn(fn) {
        static_assert(sizeof(fn) <= sizeof(MethodBytes));
        std::memcpy(method.data(), &fn, sizeof(fn));
    }

    // Any callable. Each such callback is distinct: keep it to remove it later.
    template <typename F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback> &&
             !std::is_pointer_v<std::decay_t<F>>) Callback(F&& f)
        : fn(std::forward<F>(f)), uniqueId(detail::NextCallbackId()) {}

    // A callable owned by an engine object: skipped once the owner is destroyed.
    template <typename F>
    Callback(Object* owner, F&& f) : Callback(std::forward<F>(f)) {
        SetOwner(owner);
    }

    // An operation of a target. Two callbacks of the same target and operation are equal.
    template <typename T, typename R>
    static Callback Of(T* target, R (T::*op)(Args...)) {
        Callback c;
        // Called through a plain function from the target and operation kept here: a lambda
        // holding both is too big for std::function's own room and would take the heap.
        c.thunk = [](const Callback& self, Args... a) {
            R (T::*m)(Args...);
            std::memcpy(&m, self.method.data(), sizeof(m));
            (static_cast<T*>(const_cast<void*>(self.target))->*m)(std::forward<Args>(a)...);
        };
        c.target = target;
        static_assert(sizeof(op) <= sizeof(MethodBytes));
        std::memcpy(c.method.data(), &op, sizeof(op));
        if constexpr (std::is_base_of_v<Object, T>) c.SetOwner(target);
        return c;
    }

    // A callable that stands for (target, key): equal to another with the same pair.
    template <typename F>
    static Callback Keyed(const void* target, const void* key, F&& f) {
        Callback c;
        c.fn = std::forward<F>(f);
        c.target = target;
        std::memcpy(c.method.data(), &key, sizeof(key));
        return c;
    }

    void SetOwner(Object* owner) {
        if (owner) {
            ownerHandle = owner->GetHandle();
            hasOwner = true;
        }
    }

    void operator()(Args... args) const {
        if (thunk)
            thunk(*this, std::forward<Args>(args)...);
        else
            fn(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return thunk || static_cast<bool>(fn); }

    bool OwnerAlive() const { return !hasOwner || ObjectTable::Resolve(ownerHandle) != nullptr; }
    const void* Target() const { return target; }

    bool operator==(const Callback& o) const {
        if (uniqueId != 0 || o.uniqueId != 0) return uniqueId == o.uniqueId;
        return target == o.target && method == o.method;
    }

private:
    using MethodBytes = std::array<unsigned char, 16>;
    std::function<void(Args...)> fn;
    void (*thunk)(const Callback&, Args...) = nullptr;
    const void* target = nullptr;
    MethodBytes method{};
    uint64_t uniqueId = 0;
    ObjectTable::Handle ownerHandle{};
    bool hasOwner = false;
};

template <typename... Args>
class Event {
public:
    using CallbackType = Callback<Args...>;

    // Appends the callback; the same callback may be added twice and then fires twice.
    void Add(CallbackType cb) {
        if (!cb) return;
        // While firing, the entry list must not move: new callbacks wait beside it.
        (firing > 0 ? pending : entries).push_back({std::move(cb), false});
    }
    // Appends unless an equal callback is present; true when added.
    bool AddUnique(CallbackType cb) {
        if (Contains(cb)) return false;
        Add(std::move(cb));
        return true;
    }
    // Removes the last equal callback; true when one was removed.
    bool Remove(const CallbackType& cb) {
        for (size_t i = pending.size(); i-- > 0;) {
            if (pending[i].cb == cb) {
                pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        for (size_t i = entries.size(); i-- > 0;) {
            if (!entries[i].removed && entries[i].cb == cb) {
                EraseAt(i);
                return true;
            }
        }
        return false;
    }
    bool Contains(const CallbackType& cb) const {
        for (auto& e : entries)
            if (!e.removed && e.cb == cb) return true;
        for (auto& e : pending)
            if (e.cb == cb) return true;
        return false;
    }
    void Clear() {
        pending.clear();
        if (firing > 0) {
            for (auto& e : entries)
                if (!e.removed) MarkRemoved(e);
        } else {
            entries.clear();
        }
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries)
            if (!e.removed && e.cb.OwnerAlive()) ++n;
        for (auto& e : pending)
            if (e.cb.OwnerAlive()) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    Event& operator+=(CallbackType cb) {
        Add(std::move(cb));
        return *this;
    }
    Event& operator-=(const CallbackType& cb) {
        Remove(cb);
        return *this;
    }

    // Calls the callbacks present when firing starts, in order: a snapshot. A callback may add
    // or remove callbacks; both take effect at the next firing, so one removed during this
    // firing is still called in it. Callbacks whose owner is gone are skipped. An exception
    // from a callback stops the firing and reaches the caller.
    void Invoke(Args... args) {
        FiringScope scope(*this);
        const uint64_t mine = ++firings;
        for (size_t i = 0; i < entries.size(); ++i) {
            // Removed before this firing began: not part of its snapshot.
            if (entries[i].removed && entries[i].removedAt < mine) continue;
            if (!entries[i].cb.OwnerAlive()) {
                MarkRemoved(entries[i]);
                continue;
            }
            entries[i].cb(args...);
        }
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        CallbackType cb;
        bool removed;
        // The newest firing under way when it was removed.
        uint64_t removedAt = 0;
    };
    void MarkRemoved(Entry& e) {
        e.removed = true;
        e.removedAt = firings;
        dirty = true;
    }
    struct FiringScope {
        Event& e;
        explicit FiringScope(Event& ev) : e(ev) { ++e.firing; }
        ~FiringScope() {
            if (--e.firing > 0) return;
            if (e.dirty) {
                std::erase_if(e.entries, [](const Entry& x) { return x.removed; });
                e.dirty = false;
            }
            if (!e.pending.empty()) {
                for (auto& p : e.pending) e.entries.push_back(std::move(p));
                e.pending.clear();
            }
        }
    };
    void EraseAt(size_t i) {
        if (firing > 0) {
            MarkRemoved(entries[i]);
        } else {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    std::vector<Entry> entries;
    std::vector<Entry> pending;
    int firing = 0;
    uint64_t firings = 0;
    bool dirty = false;
};

}  // namespace Engine
