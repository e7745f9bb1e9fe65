// Which renderers a camera sees: layer, frustum and the quality level's detail distance.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"

namespace Engine {

class Renderer;

namespace detail {

struct CullResult {
    std::vector<Renderer*> visible;
    // World boxes of the visible renderers, in the same order.
    std::vector<Bounds> bounds;
    int considered = 0;
    int culled = 0;
    void Clear() {
        visible.clear();
        bounds.clear();
        considered = culled = 0;
    }
};

// Marks what the camera sees as visible in the given frame. Without lists (nothing is drawn),
// only the marks and the counts are made.
void CullRenderers(const Camera& camera, int64_t frame, CullResult& out, bool lists = true);
// The enabled cameras in drawing order: those drawing into textures first (their pictures
// are used by the others), then by depth, then by when they were enabled.
void SortedCameras(std::vector<Camera*>& out);

}  // namespace detail
}  // namespace Engine
