// The enabled renderers, cameras and lights of the running world, as the renderer walks them.
#pragma once

#include <vector>

#include "engine/render/RendererGrid.h"
#include "engine/render/RendererGroups.h"

namespace Engine {

class Renderer;
class Camera;
class Light;

namespace detail {

struct RenderRegistry {
    // The enabled renderers not in the grid's cells ("loose"), and the still ones in it.
    std::vector<Renderer*> renderers;
    RendererGrid grid;
    RendererGroups groups;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
};

RenderRegistry& Registry();

// Swap-removal lists: each member keeps its index so removal costs nothing per frame.
template <typename T>
void RegistryAdd(std::vector<T*>& list, T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(item);
}

template <typename T, typename IndexOf>
void RegistryRemove(std::vector<T*>& list, int& index, IndexOf&& indexOf) {
    if (index < 0) return;
    size_t i = static_cast<size_t>(index);
    T* last = list.back();
    list[i] = last;
    indexOf(last) = index;
    list.pop_back();
    index = -1;
}

}  // namespace detail
}  // namespace Engine
