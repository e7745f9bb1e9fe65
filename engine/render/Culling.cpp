#include "engine/render/Culling.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace Engine::detail {

namespace {

// The camera's planes with the sizes of their normals along each axis taken once, for the box
// test of GeometryUtility::TestPlanesAABB worked out the same way, inline.
struct Frustum {
    Vector3 normal[6];
    Vector3 reach[6];
    float distance[6];
    explicit Frustum(const FrustumPlanes& planes) {
        for (size_t i = 0; i < 6; ++i) {
            normal[i] = planes[i].normal;
            reach[i] = glm::abs(planes[i].normal);
            distance[i] = planes[i].distance;
        }
    }
    bool Sees(const Bounds& b) const {
        for (int i = 0; i < 6; ++i) {
            // The corner furthest along the normal decides.
            const float r = Vec3::Dot(b.extents, reach[i]);
            if (Vec3::Dot(normal[i], b.center) + distance[i] + r < 0.0f) return false;
        }
        return true;
    }
};

// Bounds::SqrDistance, inline.
float SqrDistance(const Bounds& b, const Vector3& p) {
    return Vec3::SqrMagnitude(glm::clamp(p, b.Min(), b.Max()) - p);
}

}  // namespace

void CullRenderers(const Camera& camera, int64_t frame, CullResult& out, bool lists) {
    out.Clear();
    FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(camera);
    const QualityLevel& q = QualitySettings::Current();
    Vector3 eye = camera.GetTransform().Position();
    float detail2 = q.DetailDistance * q.DetailDistance;
    RenderRegistry& registry = Registry();
    RendererGrid& grid = registry.grid;
    std::vector<Renderer*>& loose = registry.renderers;
    grid.Sync(loose);
    registry.groups.Prepare(planes, eye, q);
    const Frustum frustum(planes);

    const auto test = [&](Renderer* r, const Bounds& b) {
        bool small = std::max({b.extents.x, b.extents.y, b.extents.z}) * 2.0f <= q.DetailSize;
        if ((small && SqrDistance(b, eye) > detail2) || !frustum.Sees(b)) {
            ++out.culled;
            return;
        }
        r->lastVisibleFrame = frame;
        if (!lists) return;
        out.visible.push_back(r);
        out.bounds.push_back(b);
    };

    for (size_t i = 0; i < loose.size();) {
        // Loose renderers lie all over memory: each one and its transform are asked for a few
        // turns before they are read.
        if (i + 8 < loose.size()) __builtin_prefetch(loose[i + 8]);
        if (i + 4 < loose.size()) __builtin_prefetch(&loose[i + 4]->GetTransform());
        Renderer* r = loose[i];
        if (r->gridCandidate) {
            // A mesh renderer that has kept still for a while joins the grid, and is seen
            // there below.
            const uint64_t stamp = r->GetTransform().LastChange();
            if (stamp != r->gridStillStamp) {
                r->gridStillStamp = stamp;
                r->gridStillSince = frame;
            } else if (frame - r->gridStillSince >= RendererGrid::StillFrames) {
                r->gridCandidate = false;
                if (grid.Add(*r)) {
                    RegistryRemove(loose, r->registryIndex,
                                   [](Renderer* x) -> int& { return x->registryIndex; });
                    continue;
                }
            }
        }
        ++i;
        if (!camera.CullingMask.Contains(r->GetSceneObject().Layer())) continue;
        ++out.considered;
        test(r, r->GetBounds());
    }

    const int32_t mask = camera.CullingMask;
    // Counted by layer, as a cell is below.
    const auto seenOf = [mask](int32_t bits, const uint16_t(&count)[32], int all) {
        if ((bits & ~mask) == 0) return all;
        int seen = 0;
        for (int layer = 0; layer < 32; ++layer)
            if (mask & (1 << layer)) seen += count[layer];
        return seen;
    };
    for (const RendererGroups::Group& g : registry.groups.All()) {
        if (!g.live || g.enabled <= 0 || !(g.layerBits & mask)) continue;
        if (g.hidden) {
            const int seen = seenOf(g.layerBits, g.layerCount, g.enabled);
            out.considered += seen;
            out.culled += seen;
            continue;
        }
        for (Renderer* r : g.members) {
            // The groups' layers were read again in Prepare after any change.
            if (!r->cullCounted || !camera.CullingMask.Contains(r->cullLayer)) continue;
            ++out.considered;
            test(r, r->GetBounds());
        }
    }

    for (const RendererGrid::Cell& cell : grid.Cells()) {
        if (cell.members.empty() || !(cell.layerBits & mask)) continue;
        const int seen =
            seenOf(cell.layerBits, cell.layerCount, static_cast<int>(cell.members.size()));
        out.considered += seen;
        // The cell's box holds every member's: a cell out of sight, or all small and beyond
        // the detail distance, hides all its members.
        const bool allSmall = cell.largestExtent * 2.0f <= q.DetailSize;
        if ((allSmall && SqrDistance(cell.box, eye) > detail2) || !frustum.Sees(cell.box)) {
            out.culled += seen;
            continue;
        }
        // A cell of the camera's layers alone needs no member's layer read.
        const bool allSeen = (cell.layerBits & ~mask) == 0;
        for (size_t k = 0; k < cell.members.size(); ++k) {
            Renderer* r = cell.members[k];
            if (allSeen || camera.CullingMask.Contains(r->gridLayer)) test(r, cell.bounds[k]);
        }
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
