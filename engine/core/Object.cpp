/*
 * Gives each Object a table slot, through which weak handles find it, and a running number.
 * Construction takes the most recently freed slot or adds one. Destruction clears the slot, raises
 * its generation and then frees the index, so older handles stop matching before the slot is used
 * again.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace Engine {

std::vector<uint32_t>& ObjectTable::FreeList() {
    static std::vector<uint32_t> freeList;
    return freeList;
}

ObjectTable::Handle ObjectTable::Register(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectTable::Unregister(Handle handle) {
    auto& slots = Slots();
    if (handle.index >= slots.size()) return;
    Slot& s = slots[handle.index];
    // A handle released before no longer matches, so a repeated call can't put the index on the
    // free list twice.
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    // Generation 0 is never valid, so a wrapped counter skips it.
    if (++s.generation == 0) s.generation = 1;
    FreeList().push_back(handle.index);
}

size_t ObjectTable::LiveCount() { return Slots().size() - FreeList().size(); }

namespace {
std::atomic<int64_t> nextInstanceId{1};
}

Object::Object() : handle(ObjectTable::Register(this)), instanceId(nextInstanceId++) {}

Object::~Object() { ObjectTable::Unregister(handle); }

std::string Object::ToString() const { return "Object " + std::to_string(instanceId); }

}  // namespace Engine
