/*
 * Sorts still mesh renderers into square cells by the x and z of their bounds' centre. Add records
 * a member's cell, slot, mesh and layer on the renderer and its box in the cell; Sync then
 * compares these with the present state and sends changed members back to the loose list. Until
 * Sync runs, a cell may hold the old box of a member that has moved. Cells are kept when they
 * empty, so cell indices stay valid.
 */
#include "engine/render/RendererGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/LayerCount.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace Engine::detail {

namespace {

// Floor keeps cells equal in size across zero: x = -5 falls in cell -1, z = 70 in cell 2. The cast
// of z to unsigned stops a negative z from spreading its sign bits over the x half.
int64_t CellKey(const Vector3& p, int& x, int& z) {
    x = static_cast<int>(std::floor(p.x / RendererGrid::CellSize));
    z = static_cast<int>(std::floor(p.z / RendererGrid::CellSize));
    return (static_cast<int64_t>(x) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(z));
}

}  // namespace

// The reference holds only until another new cell is made, which may move the vector; the index
// lasts.
RendererGrid::Cell& RendererGrid::CellAt(const Vector3& p, int& index) {
    int x = 0, z = 0;
    const int64_t key = CellKey(p, x, z);
    auto it = cellIndex.find(key);
    if (it == cellIndex.end()) {
        it = cellIndex.emplace(key, static_cast<int>(cells.size())).first;
        cells.emplace_back();
    }
    index = it->second;
    return cells[static_cast<size_t>(index)];
}

void RendererGrid::Count(Cell& cell, int layer, int delta) {
    CountLayer(cell.layerCount, cell.layerBits, layer, delta);
}

// Returns true for a renderer already in a cell. The loose list is left untouched, so taking r off
// it falls to the caller.
bool RendererGrid::Add(Renderer& r) {
    if (r.gridCell >= 0) return true;
    if (r.Kind() != RendererKind::Mesh) return false;
    const Mesh* mesh = static_cast<MeshRenderer&>(r).GetMesh();
    if (mesh && (mesh->IsDynamic() || mesh->BoundsUnsteady())) return false;
    Transform& t = r.GetTransform();
    // Watched before it is read: from here on, a move of it or a parent is heard.
    t.SetWatched(Transform::Watch::Render);
    // Read for its effect: GetBounds may answer from its cache, and a transform must have been
    // read for its next move to be marked.
    t.LocalToWorldMatrix();
    const Bounds b = r.GetBounds();
    if (mesh) mesh->WatchBounds();
    int index = 0;
    Cell& cell = CellAt(b.center, index);
    if (cell.members.empty()) {
        // A cell that emptied still has its old box and extent, so the first member starts them
        // afresh.
        cell.box = b;
        cell.largestExtent = 0.0f;
    } else {
        cell.box.Encapsulate(b);
    }
    cell.largestExtent = std::max({cell.largestExtent, b.extents.x, b.extents.y, b.extents.z});
    r.gridCell = index;
    r.gridSlot = static_cast<int>(cell.members.size());
    r.gridMesh = mesh;
    r.gridLayer = r.GetSceneObject().Layer();
    cell.members.push_back(&r);
    cell.bounds.push_back(b);
    Count(cell, r.gridLayer, +1);
    return true;
}

void RendererGrid::Remove(Renderer& r) {
    if (r.gridCell < 0) return;
    Cell& cell = cells[static_cast<size_t>(r.gridCell)];
    // The last member's bounds move with it into the freed slot.
    cell.bounds[static_cast<size_t>(r.gridSlot)] = cell.bounds.back();
    cell.bounds.pop_back();
    RegistryRemove(cell.members, r.gridSlot, [](Renderer* m) -> int& { return m->gridSlot; });
    // Uses the layer recorded on joining, as the object's layer may have changed since.
    Count(cell, r.gridLayer, -1);
    r.gridCell = -1;
    r.gridMesh = nullptr;
}

void RendererGrid::Demote(Renderer& r, std::vector<Renderer*>& loose) {
    if (r.gridCell < 0) return;
    // Leaves the cell before joining the list, so it is never in both.
    Remove(r);
    RegistryAdd(loose, &r, r.registryIndex);
    // It may settle again somewhere else.
    r.gridCandidate = true;
    r.gridStillStamp = ~uint64_t(0);
}

void RendererGrid::Sync(std::vector<Renderer*>& loose) {
    Transform::TakeMoved(Transform::Watch::Render, movedScratch);
    for (Transform* t : movedScratch) {
        if (!t) continue;
        const SceneObject& so = t->GetSceneObject();
        for (int k = 0; k < so.ComponentCount(); ++k)
            if (auto* r = dynamic_cast<Renderer*>(so.GetComponentAt(k))) Demote(*r, loose);
        // None of its renderers is in a cell now.
        t->ClearWatched(Transform::Watch::Render);
    }
    // The counters make the scans below run only after a change somewhere.
    if (Mesh::UnsteadyCount() != seenUnsteadyMeshes) {
        seenUnsteadyMeshes = Mesh::UnsteadyCount();
        for (Cell& cell : cells)
            for (size_t i = cell.members.size(); i-- > 0;) {
                // Slots are walked from the last down, because Demote fills the freed one with the
                // last member, which has already been checked.
                Renderer& r = *cell.members[i];
                const Mesh* mesh = static_cast<MeshRenderer&>(r).GetMesh();
                if (mesh != r.gridMesh || (mesh && mesh->BoundsUnsteady())) Demote(r, loose);
            }
    }
    if (SceneObject::LayerChangeCount() != seenLayerChanges) {
        seenLayerChanges = SceneObject::LayerChangeCount();
        for (Cell& cell : cells)
            for (Renderer* r : cell.members) {
                const int layer = r->GetSceneObject().Layer();
                if (layer == r->gridLayer) continue;
                // A layer change does not move the member; only its count shifts from the old
                // layer to the new.
                Count(cell, r->gridLayer, -1);
                Count(cell, layer, +1);
                r->gridLayer = layer;
            }
    }
}

}  // namespace Engine::detail
