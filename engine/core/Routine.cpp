#include "engine/core/Routine.h"

#include <array>
#include <new>
#include <vector>

namespace Engine {

namespace {

// Frames rounded up to 64 bytes; the few larger than the last class go to the heap each time.
constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 32;

// Frames freed after the thread's lists are gone (routines of a world torn down late) go
// straight back to the heap.
thread_local bool listsGone = false;

struct FrameLists {
    std::array<std::vector<void*>, Classes> spare;
    ~FrameLists() {
        for (auto& list : spare)
            for (void* p : list) ::operator delete(p);
        listsGone = true;
    }
};

// One set a thread: routines live on the game thread, but nothing stops a loader's.
FrameLists& Lists() {
    thread_local FrameLists lists;
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + Granule - 1) / Granule - 1;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= Classes || listsGone) return ::operator new(size);
    auto& list = Lists().spare[c];
    if (list.empty()) return ::operator new((c + 1) * Granule);
    void* frame = list.back();
    list.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= Classes || listsGone) {
        ::operator delete(frame);
        return;
    }
    auto& list = Lists().spare[c];
    try {
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

}  // namespace Engine
