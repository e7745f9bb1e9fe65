#include "engine/render/Culling.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace Engine::detail {

void CullRenderers(const Camera& camera, int64_t frame, CullResult& out) {
    out.Clear();
    FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(camera);
    const QualityLevel& q = QualitySettings::Current();
    Vector3 eye = camera.GetTransform().Position();
    float detail2 = q.DetailDistance * q.DetailDistance;
    for (Renderer* r : Registry().renderers) {
        if (!camera.CullingMask.Contains(r->GetSceneObject().Layer())) continue;
        ++out.considered;
        Bounds b = r->GetBounds();
        bool small = std::max({b.extents.x, b.extents.y, b.extents.z}) * 2.0f <= q.DetailSize;
        if ((small && b.SqrDistance(eye) > detail2) ||
            !GeometryUtility::TestPlanesAABB(planes, b)) {
            ++out.culled;
            continue;
        }
        r->lastVisibleFrame = frame;
        out.visible.push_back(r);
        out.bounds.push_back(b);
    }
}

void SortedCameras(std::vector<Camera*>& out) {
    out = Registry().cameras;
    auto before = [](const Camera* a, const Camera* b) {
        bool at = a->TargetTexture != nullptr, bt = b->TargetTexture != nullptr;
        if (at != bt) return at;
        return a->Depth < b->Depth;
    };
    // Insertion sort: stable, and a handful of cameras needs no scratch memory.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

}  // namespace Engine::detail
