/*
 * Queues the GPU names of freed resources under a mutex until the live renderer takes them for
 * deletion.
 */
#include "engine/render/GpuResource.h"

#include <mutex>

namespace Engine::detail {

namespace {
struct Released {
    std::mutex mutex;
    std::vector<ReleasedHandles> items;
    uint32_t live = 0;
};
Released& State() {
    static Released r;
    return r;
}
}  // namespace

void ReleaseGpuHandles(GpuKind kind, const GpuHandles& handles) {
    if (handles.Empty()) return;
    Released& r = State();
    std::lock_guard lock(r.mutex);
    // Zero is tested apart, since it would match live when no renderer exists.
    if (handles.generation == 0 || handles.generation != r.live) return;
    r.items.push_back({kind, handles});
}

void TakeReleasedHandles(uint32_t generation, std::vector<ReleasedHandles>& out) {
    Released& r = State();
    std::lock_guard lock(r.mutex);
    for (auto& item : r.items)
        if (item.handles.generation == generation) out.push_back(item);
    // Empties the whole queue, so entries of other generations are dropped, not kept for later.
    r.items.clear();
}

uint32_t LiveGpuGeneration() {
    Released& r = State();
    std::lock_guard lock(r.mutex);
    return r.live;
}

void SetLiveGpuGeneration(uint32_t generation) {
    Released& r = State();
    std::lock_guard lock(r.mutex);
    r.live = generation;
    // Names of an ended context need no deletion.
    if (generation == 0) r.items.clear();
}

}  // namespace Engine::detail
