// One-shot callbacks that run just before a pooled object goes back to its pool.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

// Gets the object that is about to be returned.
using PoolEvent = Engine::Callback<Engine::SceneObject&>;

class PoolEventProcessor {
public:
    // Appends the callback unless an equal one (same target and operation) is registered.
    void AddBeforeReturnToPoolEvent(Engine::SceneObject& object, PoolEvent callback);
    // Newest first; each failure is logged and the others still run; then the list is emptied.
    void InvokeBeforeReturnToPoolEvents(Engine::SceneObject& object);

    // Objects are told apart by handle, not address: a freed address may be reused.
    static uint64_t KeyOf(const Engine::SceneObject& object);

private:
    // Lists stay in the map once made (emptied, never removed), so a warm pool allocates
    // nothing here on return.
    std::unordered_map<uint64_t, std::vector<PoolEvent>> beforeReturnToPoolEvent;
};
