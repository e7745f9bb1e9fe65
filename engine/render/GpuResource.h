// GPU-side names of a mesh or texture, owned by the renderer that made them.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine::detail {

enum class GpuKind : uint8_t { Mesh, Texture, RenderTarget };

struct GpuHandles {
    // Buffers, textures or framebuffers, by kind: mesh = vertex array, vertex and index buffers;
    // texture = texture; render target = colour texture, framebuffer, depth buffer.
    unsigned names[3] = {0, 0, 0};
    // The resource version the names hold.
    uint64_t version = 0;
    // The renderer (GL context) that made them; names of an ended context are void.
    uint32_t generation = 0;
    bool Empty() const { return names[0] == 0 && names[1] == 0 && names[2] == 0; }
};

struct ReleasedHandles {
    GpuKind kind;
    GpuHandles handles;
};

// A freed resource hands its names back here; the renderer deletes them while its context is
// current. Nothing is queued for names of another generation.
void ReleaseGpuHandles(GpuKind kind, const GpuHandles& handles);
// For the renderer of the given generation: the names waiting to be deleted.
void TakeReleasedHandles(uint32_t generation, std::vector<ReleasedHandles>& out);
// The live renderer's generation (0: none).
uint32_t LiveGpuGeneration();
void SetLiveGpuGeneration(uint32_t generation);

}  // namespace Engine::detail
