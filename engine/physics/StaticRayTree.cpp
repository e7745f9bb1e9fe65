/*
 * Keeps the static objects in a bounding box tree, with a grid of vertical columns over it, to
 * find quickly which of them a ray or a box may meet. Update sorts the objects into a list of very
 * large ones and a median-split tree, then lists the tree's objects by column. Changed patches one
 * object's boxes in place or marks the whole for rebuilding, so Update has to run again before the
 * next query. Walk uses a single column when the ray stays within one and the tree otherwise,
 * while Near always uses the tree.
 */
#include "engine/physics/StaticRayTree.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsScene.h"

namespace Engine {

namespace {

// Up to this many objects share a leaf.
constexpr int32_t LeafSize = 4;
// Deeper than any tree of a median split over the objects a scene can hold.
constexpr int MaxDepth = 64;
// The grid's cells: this wide at least, and no more of them across than this. [Units: metres]
constexpr float MinCellSize = 8.0f;
constexpr int32_t MaxCellsAcross = 256;
// An object is listed in every column its box comes within this of, far more than a box test's
// rounding can reach past it (plus a share of the coordinates, for a city far from the origin).
// [Units: metres]
constexpr float ColumnMargin = 0.05f;
constexpr float ColumnMarginShare = 1e-5f;

float Margin(float a, float b) {
    return ColumnMargin + ColumnMarginShare * std::max(std::fabs(a), std::fabs(b));
}

// The object must be in the broadphase, as its handle is followed unchecked. Update tests the
// handle before it calls this.
const btBroadphaseProxy& Proxy(const PhysicsObject& o) {
    return *o.object->getBroadphaseHandle();
}

btVector3 Centre(const PhysicsObject& o) {
    const btBroadphaseProxy& p = Proxy(o);
    return (p.m_aabbMin + p.m_aabbMax) * 0.5f;
}

}  // namespace

void StaticRayTree::Update(const std::vector<PhysicsObject*>& objects) {
    if (!stale) {
        // The tree itself is current here; only the columns are behind, after a call to Changed.
        if (gridStale) BuildGrid();
        return;
    }
    stale = false;
    items.clear();
    wide.clear();
    nodes.clear();
    for (PhysicsObject* o : objects) {
        // Stays -1 for objects kept out of the tree. Changed reads it to tell whether an object
        // was filed as wide.
        o->rayLeaf = -1;
        if (o->kind != PhysicsObject::Kind::Static || !o->object->getBroadphaseHandle()) continue;
        const btBroadphaseProxy& p = Proxy(*o);
        // One side over WideExtent is enough to make an object wide. In the tree it would stretch
        // every node above it and fill many columns.
        const btVector3 size = p.m_aabbMax - p.m_aabbMin;
        (size.x() > WideExtent || size.y() > WideExtent || size.z() > WideExtent ? wide : items)
            .push_back(o);
    }
    if (!items.empty()) Build(0, static_cast<int32_t>(items.size()), -1);
    // Only after Build, which reorders items: itemBoxes[i] has to describe items[i], and the
    // leaves' ranges index both.
    itemBoxes.clear();
    for (const PhysicsObject* o : items) itemBoxes.push_back(BoxOf(*o));
    wideBoxes.clear();
    for (const PhysicsObject* o : wide) wideBoxes.push_back(BoxOf(*o));
    BuildGrid();
}

// Lays the columns over the root's box in x and z. The lists are packed: column c owns columnItems
// from columnStart[c] up to, but not including, columnStart[c + 1].
void StaticRayTree::BuildGrid() {
    gridStale = false;
    gridColumns = gridRows = 0;
    columnStart.clear();
    columnItems.clear();
    if (nodes.empty()) return;
    const Node& root = nodes[0];
    gridX = root.min.x();
    gridZ = root.min.z();
    // The wider side sets the size of the square cells: 1000 metres gives 8 metre cells and 126
    // across, 4096 metres gives 16 metre cells and 256 across.
    const float width = std::max(root.max.x() - gridX, root.max.z() - gridZ);
    cellSize = std::max(MinCellSize, width / static_cast<float>(MaxCellsAcross));
    auto cells = [&](float extent) {
        return std::clamp(static_cast<int32_t>(extent / cellSize) + 1, 1, MaxCellsAcross);
    };
    gridColumns = cells(root.max.x() - gridX);
    gridRows = cells(root.max.z() - gridZ);
    // Clamped because the margin can push a box's edge outside the grid.
    auto cell = [&](float at, float origin, int32_t count) {
        return std::clamp(static_cast<int32_t>(std::floor((at - origin) / cellSize)), 0, count - 1);
    };
    // Each object's columns, counted first, then filled, object by object in the leaves' order.
    columnStart.assign(static_cast<size_t>(gridColumns) * gridRows + 1, 0);
    // The first pass counts into the slot after each column's own, so the running sum turns counts
    // into starts. Counts of 2 and 1 are stored as 0, 2, 1 and become 0, 2, 3; the fill leaves 2,
    // 3, 3.
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t i = 0; i < static_cast<int32_t>(items.size()); ++i) {
            const btBroadphaseProxy& p = Proxy(*items[i]);
            const float mx = Margin(p.m_aabbMin.x(), p.m_aabbMax.x());
            const float mz = Margin(p.m_aabbMin.z(), p.m_aabbMax.z());
            const int32_t x0 = cell(p.m_aabbMin.x() - mx, gridX, gridColumns);
            const int32_t x1 = cell(p.m_aabbMax.x() + mx, gridX, gridColumns);
            const int32_t z0 = cell(p.m_aabbMin.z() - mz, gridZ, gridRows);
            const int32_t z1 = cell(p.m_aabbMax.z() + mz, gridZ, gridRows);
            for (int32_t z = z0; z <= z1; ++z)
                for (int32_t x = x0; x <= x1; ++x) {
                    const size_t c = static_cast<size_t>(z) * gridColumns + x;
                    if (pass == 0)
                        ++columnStart[c + 1];
                    else
                        columnItems[columnStart[c]++] = i;
                }
        }
        if (pass == 0) {
            for (size_t c = 1; c < columnStart.size(); ++c) columnStart[c] += columnStart[c - 1];
            columnItems.resize(static_cast<size_t>(columnStart.back()));
        }
    }
    // The fill moved each start to the next column's: back by one.
    for (size_t c = columnStart.size() - 1; c > 0; --c) columnStart[c] = columnStart[c - 1];
    columnStart[0] = 0;
}

// Returns the one column that holds the whole segment, or -1 when the tree has to be used. With 8
// metre cells from 0, x from 17 to 23 stays in cell 2, while 17 to 25 reaches cell 3 and gives -1.
int32_t StaticRayTree::ColumnOf(const btVector3& from, const btVector3& to) const {
    if (gridColumns == 0) return -1;
    const float x0 = (std::min(from.x(), to.x()) - gridX) / cellSize;
    const float x1 = (std::max(from.x(), to.x()) - gridX) / cellSize;
    const float z0 = (std::min(from.z(), to.z()) - gridZ) / cellSize;
    const float z1 = (std::max(from.z(), to.z()) - gridZ) / cellSize;
    // Outside the grid, the edge columns would not hold all that lies there.
    if (!(x0 >= 0.0f && z0 >= 0.0f && x1 < static_cast<float>(gridColumns) &&
          z1 < static_cast<float>(gridRows)))
        return -1;
    // Truncation equals rounding down here, as negative values were turned away above.
    const int32_t x = static_cast<int32_t>(x0), z = static_cast<int32_t>(z0);
    if (static_cast<int32_t>(x1) != x || static_cast<int32_t>(z1) != z) return -1;
    return z * gridColumns + x;
}

// Builds the subtree over items[begin, end), which must not be empty, and returns its index. A
// node is numbered before its children, so the root is 0.
int32_t StaticRayTree::Build(int32_t begin, int32_t end, int32_t parent) {
    const int32_t index = static_cast<int32_t>(nodes.size());
    nodes.emplace_back();
    nodes[index].parent = parent;
    if (end - begin <= LeafSize) {
        nodes[index].first = begin;
        nodes[index].count = end - begin;
        for (int32_t i = begin; i < end; ++i) items[i]->rayLeaf = index;
        Fit(nodes[index]);
        return index;
    }
    // Halved at the middle object along the widest spread of their centres.
    btVector3 low = Centre(*items[begin]), high = low;
    for (int32_t i = begin + 1; i < end; ++i) {
        const btVector3 c = Centre(*items[i]);
        low.setMin(c);
        high.setMax(c);
    }
    const int axis = (high - low).maxAxis();
    const int32_t middle = begin + (end - begin) / 2;
    // Only partitions around the middle, which is all a split needs. Halving by count also ends
    // the recursion when all the centres coincide: 10 objects become 5 and 5, then 2 and 3.
    std::nth_element(items.begin() + begin, items.begin() + middle, items.begin() + end,
                     [axis](const PhysicsObject* a, const PhysicsObject* b) {
                         return Centre(*a)[axis] < Centre(*b)[axis];
                     });
    const int32_t left = Build(begin, middle, index);
    const int32_t right = Build(middle, end, index);
    // Taken only now: the recursive calls grow nodes, which can move it and would leave an earlier
    // reference dangling.
    Node& node = nodes[index];
    node.left = left;
    node.right = right;
    Fit(node);
    return index;
}

// Recomputes a node from its objects or from its two children, so children have to be fitted
// first. A count above 0 marks a leaf.
void StaticRayTree::Fit(Node& node) const {
    if (node.count > 0) {
        const btBroadphaseProxy& first = Proxy(*items[node.first]);
        node.min = first.m_aabbMin;
        node.max = first.m_aabbMax;
        node.layers = node.solidLayers = 0;
        for (int32_t i = node.first; i < node.first + node.count; ++i) {
            const PhysicsObject& o = *items[i];
            node.min.setMin(Proxy(o).m_aabbMin);
            node.max.setMax(Proxy(o).m_aabbMax);
            node.layers |= o.layerBits;
            // Triggers count in layers only, so a query that ignores triggers can skip a branch
            // holding nothing else.
            if (!o.trigger) node.solidLayers |= o.layerBits;
        }
        return;
    }
    const Node &left = nodes[node.left], &right = nodes[node.right];
    node.min = left.min;
    node.max = left.max;
    node.min.setMin(right.min);
    node.max.setMax(right.max);
    node.layers = left.layers | right.layers;
    node.solidLayers = left.solidLayers | right.solidLayers;
}

// To be called when a listed object's box, layers or trigger flag changes, once its broadphase box
// is up to date, because the copies are taken from there.
void StaticRayTree::Changed(PhysicsObject& o) {
    if (stale) return;
    const btBroadphaseProxy& p = Proxy(o);
    const btVector3 size = p.m_aabbMax - p.m_aabbMin;
    const bool isWide = size.x() > WideExtent || size.y() > WideExtent || size.z() > WideExtent;
    // Grown past the width the tree keeps, or shrunk below it: built again.
    if (isWide != (o.rayLeaf < 0)) {
        stale = true;
        return;
    }
    if (isWide) {
        // Wide objects are in neither the tree nor the grid, so their copied box is all there is
        // to renew.
        for (size_t i = 0; i < wide.size(); ++i)
            if (wide[i] == &o) wideBoxes[i] = BoxOf(o);
        return;
    }
    const Node& leaf = nodes[o.rayLeaf];
    for (int32_t i = leaf.first; i < leaf.first + leaf.count; ++i)
        if (items[i] == &o) itemBoxes[i] = BoxOf(o);
    // From the leaf up to the root, whose parent is -1. The split stays as it was, so only the
    // boxes and layer bits on this path change.
    for (int32_t n = o.rayLeaf; n >= 0; n = nodes[n].parent) Fit(nodes[n]);
    // Its columns may be others now.
    gridStale = true;
}

StaticRayTree::Box StaticRayTree::BoxOf(const PhysicsObject& o) {
    const btBroadphaseProxy& p = Proxy(o);
    Box box;
    box.min = p.m_aabbMin;
    box.max = p.m_aabbMax;
    box.layers = o.layerBits;
    // No bits at all for a trigger, so no mask can match it among the solid ones.
    box.solidLayers = o.trigger ? 0 : o.layerBits;
    box.object = &o;
    return box;
}

const btBroadphaseProxy* StaticRayTree::ProxyOf(const PhysicsObject& o) {
    return &Proxy(o);
}

void StaticRayTree::Walk(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& ray,
                         int32_t layerMask, bool triggers) const {
    // Wide objects are offered on every walk, before the others.
    for (const Box& box : wideBoxes) Offer(box, from, ray, layerMask, triggers);
    const int32_t column = ColumnOf(from, to);
    if (column < 0) {
        WalkTree(from, ray, layerMask, triggers);
        return;
    }
    // A box the ray meets lies within its column, and so does every branch above it: the tree
    // would hand on the same objects, in the leaves' order, which the list keeps.
    for (int32_t k = columnStart[column]; k < columnStart[column + 1]; ++k)
        Offer(itemBoxes[columnItems[k]], from, ray, layerMask, triggers);
}

// Visits the leaves from left to right, skipping branches by layer and by enters. Within a leaf
// every box is passed on untested, so visit has to do its own filtering.
template <typename Enter, typename Visit>
void StaticRayTree::Descend(int32_t layerMask, bool triggers, Enter&& enters, Visit&& visit) const {
    if (nodes.empty()) return;
    // Each level leaves at most one waiting sibling, so the stack grows with the tree's depth and
    // not with its number of nodes.
    int32_t stack[MaxDepth];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& node = nodes[stack[--depth]];
        if (((triggers ? node.layers : node.solidLayers) & layerMask) == 0 ||
            !enters(node.min, node.max))
            continue;
        if (node.count > 0) {
            for (int32_t i = node.first; i < node.first + node.count; ++i) visit(itemBoxes[i]);
            continue;
        }
        // Right goes on first so that left comes off first. This keeps the leaves' order, which
        // the column lists share.
        stack[depth++] = node.right;
        stack[depth++] = node.left;
    }
}

// Adds to out without clearing it. Boxes that merely touch count as overlapping, and each object
// is added at most once, being either wide or in a single leaf.
void StaticRayTree::Near(const btVector3& min, const btVector3& max, int32_t layerMask,
                         bool triggers, std::vector<const PhysicsObject*>& out) const {
    const auto overlaps = [&](const btVector3& boxMin, const btVector3& boxMax) {
        return TestAabbAgainstAabb2(min, max, boxMin, boxMax);
    };
    const auto take = [&](const Box& box) {
        if (box.Wanted(layerMask, triggers) && overlaps(box.min, box.max))
            out.push_back(box.object);
    };
    for (const Box& box : wideBoxes) take(box);
    Descend(layerMask, triggers, overlaps, take);
}

// The path for rays that cross columns or leave the grid: nodes are tested against the ray, and
// the boxes of the leaves reached go to Offer.
void StaticRayTree::WalkTree(const btVector3& from, btBroadphaseRayCallback& ray, int32_t layerMask,
                             bool triggers) const {
    Descend(
        layerMask, triggers,
        [&](const btVector3& min, const btVector3& max) { return Meets(from, ray, min, max); },
        [&](const Box& box) { Offer(box, from, ray, layerMask, triggers); });
}

}  // namespace Engine
