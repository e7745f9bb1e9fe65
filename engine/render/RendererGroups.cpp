#include "engine/render/RendererGroups.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LayerCount.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace Engine::detail {

namespace {

// The sphere is widened a little so that rounding in the members' own tests never sees a part
// of one the sphere's test ruled out.
constexpr float Slack = 1.001f;
constexpr float SlackMetres = 1e-3f;
constexpr size_t FigureParts = 16;

float LargestScale(const Vector3& s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace

void RendererGroups::Join(Renderer& r, Transform& root) {
    if (r.cullGroup >= 0) {
        if (groups[static_cast<size_t>(r.cullGroup)].root.Get() == &root) return;
        Leave(r);
    }
    int index = -1;
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].live && groups[i].root.Get() == &root) index = static_cast<int>(i);
    if (index < 0) {
        if (freeSlots.empty()) {
            index = static_cast<int>(groups.size());
            groups.emplace_back();
        } else {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        Group& fresh = groups[static_cast<size_t>(index)];
        // Room for a whole figure at once: figures are made as the game spawns them.
        fresh.members.reserve(FigureParts);
        fresh.root = &root;
        fresh.live = true;
        fresh.enabled = 0;
    }
    Group& g = groups[static_cast<size_t>(index)];
    // Switched on is being on a list: the loose one or a cell of the grid (it moves with its
    // root's bones, so it never keeps still long enough for the grid again).
    RenderRegistry& registry = Registry();
    const bool on = r.registryIndex >= 0 || r.gridCell >= 0;
    registry.grid.Remove(r);
    RegistryRemove(registry.renderers, r.registryIndex,
                   [](Renderer* m) -> int& { return m->registryIndex; });
    r.gridCandidate = false;
    r.cullLayer = r.GetSceneObject().Layer();
    r.cullGroup = index;
    r.cullGroupSlot = static_cast<int>(g.members.size());
    r.cullCounted = false;
    g.members.push_back(&r);
    g.shaped = false;
    Enabled(r, on);
}

void RendererGroups::Leave(Renderer& r) {
    if (r.cullGroup < 0) return;
    const bool on = r.cullCounted;
    Enabled(r, false);
    Group& g = groups[static_cast<size_t>(r.cullGroup)];
    RegistryRemove(g.members, r.cullGroupSlot,
                   [](Renderer* m) -> int& { return m->cullGroupSlot; });
    r.cullGroup = -1;
    if (on) Loosen(r);
}

void RendererGroups::Loosen(Renderer& r) {
    RegistryAdd(Registry().renderers, &r, r.registryIndex);
    if (r.Kind() == RendererKind::Mesh) {
        r.gridCandidate = true;
        r.gridStillStamp = ~uint64_t(0);
    }
}

void RendererGroups::Invalidate(Renderer& r) {
    if (r.cullGroup >= 0) groups[static_cast<size_t>(r.cullGroup)].shaped = false;
}

void RendererGroups::Enabled(Renderer& r, bool on) {
    if (r.cullGroup < 0 || r.cullCounted == on) return;
    r.cullCounted = on;
    Group& g = groups[static_cast<size_t>(r.cullGroup)];
    g.enabled += on ? 1 : -1;
    Count(g, r.cullLayer, on ? 1 : -1);
}

void RendererGroups::Count(Group& g, int layer, int delta) {
    CountLayer(g.layerCount, g.layerBits, layer, delta);
}

void RendererGroups::Dissolve(Group& g) {
    for (Renderer* r : g.members) {
        r->cullGroup = r->cullGroupSlot = -1;
        if (r->cullCounted) Loosen(*r);
        r->cullCounted = false;
    }
    g.members.clear();
    g.root = nullptr;
    g.live = false;
    g.enabled = 0;
    g.layerBits = 0;
    std::fill(std::begin(g.layerCount), std::end(g.layerCount), uint16_t(0));
    g.hidden = false;
    freeSlots.push_back(static_cast<int>(&g - groups.data()));
}

void RendererGroups::Reshape(Group& g) {
    Transform& root = *g.root.Get();
    g.shaped = true;
    g.shapeStamp = root.ShapeBelow();
    g.reach = g.extent = 0.0f;
    for (size_t i = g.members.size(); i-- > 0;) {
        Renderer& r = *g.members[i];
        const Mesh* mesh =
            r.Kind() == RendererKind::Mesh ? static_cast<MeshRenderer&>(r).GetMesh() : nullptr;
        // Only mesh renderers of steady meshes keep to a reach: the others are tested one by one.
        bool steady = r.Kind() == RendererKind::Mesh &&
                      !(mesh && (mesh->IsDynamic() || mesh->BoundsUnsteady()));
        const Bounds local = mesh ? mesh->GetBounds() : Bounds();
        // From the member up to the root: a point moves away from a transform's origin by at
        // most its local offset plus its largest scale times its own reach; rotations turn it
        // and take it no further.
        float reach = Vec3::Magnitude(local.center);
        float extent = local.extents.x + local.extents.y + local.extents.z;
        const Transform* t = &r.GetTransform();
        for (; t && t != &root; t = t->Parent()) {
            const float s = LargestScale(t->LocalScale());
            reach = Vec3::Magnitude(t->LocalPosition()) + s * reach;
            extent *= s;
        }
        if (!t || !steady || !std::isfinite(reach + extent)) {
            Leave(r);
            continue;
        }
        if (mesh) mesh->WatchBounds();
        g.reach = std::max(g.reach, reach + extent);
        g.extent = std::max(g.extent, extent);
    }
}

void RendererGroups::Prepare(const FrustumPlanes& planes, const Vector3& eye,
                             const QualityLevel& q) {
    if (Mesh::UnsteadyCount() != seenUnsteadyMeshes) {
        seenUnsteadyMeshes = Mesh::UnsteadyCount();
        for (Group& g : groups) g.shaped = false;
    }
    if (SceneObject::LayerChangeCount() != seenLayerChanges) {
        seenLayerChanges = SceneObject::LayerChangeCount();
        for (Group& g : groups) {
            g.layerBits = 0;
            std::fill(std::begin(g.layerCount), std::end(g.layerCount), uint16_t(0));
            for (Renderer* r : g.members) {
                r->cullLayer = r->GetSceneObject().Layer();
                if (r->cullCounted) Count(g, r->cullLayer, +1);
            }
        }
    }
    const float detail2 = q.DetailDistance * q.DetailDistance;
    for (Group& g : groups) {
        g.hidden = false;
        if (!g.live || g.enabled <= 0) continue;
        const Transform* root = g.root.Get();
        if (!root) {
            Dissolve(g);
            continue;
        }
        if (!g.shaped || root->ShapeBelow() != g.shapeStamp) Reshape(g);
        if (g.members.empty()) continue;
        // The root's own scale and turn, whatever its parents did: no column of its matrix
        // stretches further than all three together.
        const Matrix4x4& m = root->LocalToWorldMatrix();
        const float scale =
            std::sqrt(Vec3::SqrMagnitude(Vector3(m[0])) + Vec3::SqrMagnitude(Vector3(m[1])) +
                      Vec3::SqrMagnitude(Vector3(m[2])));
        const float radius = g.reach * scale * Slack + SlackMetres;
        const Vector3 centre(m[3]);
        bool hidden = false;
        for (const Plane& p : planes)
            if (p.GetDistanceToPoint(centre) < -radius) {
                hidden = true;
                break;
            }
        // Small parts, all beyond the detail distance.
        if (!hidden && 2.0f * (g.extent * scale * Slack + SlackMetres) <= q.DetailSize) {
            const float beyond = Vec3::Distance(eye, centre) - radius;
            hidden = beyond > 0.0f && beyond * beyond > detail2 * Slack;
        }
        g.hidden = hidden;
    }
}

}  // namespace Engine::detail
