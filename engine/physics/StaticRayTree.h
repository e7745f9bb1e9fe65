// The static colliders as a tree of boxes for rays: built again when one comes or goes, refitted
// when one moves. Bullet's broad phase holds them as well, for its pairs, but its tree grows one
// insertion at a time round the land, the sea and the walls that span a whole city, and a short
// ray down met some two hundred of its boxes. Beside the tree, a grid of columns over the ground
// lists the objects standing in each: a ray within one column (the checks straight down, the short
// ones) reads that list instead of walking the tree. Internal to the physics layer.
#pragma once

#include <LinearMath/btAabbUtil2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

struct PhysicsObject;

class StaticRayTree {
public:
    // Boxes wider than this are kept beside the tree and met one by one: inside it each would
    // widen every branch above it. [Units: metres]
    static constexpr float WideExtent = 250.0f;

    // A static object came or went: the tree is built again before the next ray.
    void Stale() { stale = true; }
    // A static object moved, changed its size or its layer: the boxes above it follow.
    void Changed(PhysicsObject& o);
    // Builds the tree from the scene's static objects when it is stale, and the grid when an
    // object moved.
    void Update(const std::vector<PhysicsObject*>& objects);
    // Hands the broad phase's proxy of each static object whose box the ray from `from` to `to`
    // meets to the ray's callback (its inverse direction, signs and reach are the ray's);
    // branches holding nothing on the layers of the mask, or only triggers when those are not
    // wanted, are passed by. The wide objects come first, then the others in the order of the
    // tree's leaves, by the grid's column as by the tree.
    void Walk(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& ray,
              int32_t layerMask, bool triggers) const;
    // Adds each static object whose box meets the box from `min` to `max`, on the layers of the
    // mask and no trigger unless those are wanted, to `out`: the wide ones, then by the tree.
    void Near(const btVector3& min, const btVector3& max, int32_t layerMask, bool triggers,
              std::vector<const PhysicsObject*>& out) const;
    // Whether that ray meets the box; met for every branch on the way, so inline. The slabs'
    // products and comparisons are Bullet's own (btRayAabb2), with the nearer and farther side
    // of each slab taken by min and max instead of by the ray's signs, and the early outs folded
    // into one: the same answer for every box.
    static bool Meets(const btVector3& from, const btBroadphaseRayCallback& ray,
                      const btVector3& min, const btVector3& max) {
        const btVector3& inverse = ray.m_rayDirectionInverse;
        const float x0 = (min.x() - from.x()) * inverse.x();
        const float x1 = (max.x() - from.x()) * inverse.x();
        const float y0 = (min.y() - from.y()) * inverse.y();
        const float y1 = (max.y() - from.y()) * inverse.y();
        const float z0 = (min.z() - from.z()) * inverse.z();
        const float z1 = (max.z() - from.z()) * inverse.z();
        const float enter =
            std::max(std::max(std::min(x0, x1), std::min(y0, y1)), std::min(z0, z1));
        const float leave =
            std::min(std::min(std::max(x0, x1), std::max(y0, y1)), std::max(z0, z1));
        return enter <= leave && enter < ray.m_lambda_max && leave > 0.0f;
    }

private:
    // An object's box and layers as its proxy and it held when last built or changed, side by
    // side with the others', so a ray reads no object it passes by.
    struct Box {
        btVector3 min{0, 0, 0}, max{0, 0, 0};
        int32_t layers = 0, solidLayers = 0;  // its layers, and those again unless a trigger
        const PhysicsObject* object = nullptr;
        bool Wanted(int32_t layerMask, bool triggers) const {
            return ((triggers ? layers : solidLayers) & layerMask) != 0;
        }
    };
    static Box BoxOf(const PhysicsObject& o);
    // Hands the object's proxy on when the ray meets its box and its filter would take it.
    static void Offer(const Box& box, const btVector3& from, btBroadphaseRayCallback& ray,
                      int32_t layerMask, bool triggers) {
        if (box.Wanted(layerMask, triggers) && Meets(from, ray, box.min, box.max))
            ray.process(ProxyOf(*box.object));
    }
    static const btBroadphaseProxy* ProxyOf(const PhysicsObject& o);

    struct Node {
        btVector3 min{0, 0, 0}, max{0, 0, 0};
        int32_t first = 0, count = 0;         // the leaf's objects; none for a branch
        int32_t layers = 0, solidLayers = 0;  // of all below, and of those that are no trigger
        int32_t left = -1, right = -1, parent = -1;
    };
    int32_t Build(int32_t begin, int32_t end, int32_t parent);
    void Fit(Node& node) const;
    void BuildGrid();
    // The grid's column holding the ray's whole reach, or -1.
    int32_t ColumnOf(const btVector3& from, const btVector3& to) const;
    void WalkTree(const btVector3& from, btBroadphaseRayCallback& ray, int32_t layerMask,
                  bool triggers) const;
    // Goes down the branches whose layers the mask wants and whose box `enters` takes, handing
    // each of their leaves' boxes to `visit`, nearer child first as built.
    template <typename Enter, typename Visit>
    void Descend(int32_t layerMask, bool triggers, Enter&& enters, Visit&& visit) const;

    std::vector<Node> nodes;
    std::vector<PhysicsObject*> items;  // leaf by leaf
    std::vector<PhysicsObject*> wide;
    std::vector<Box> itemBoxes, wideBoxes;  // of items and wide, one for one
    bool stale = true;

    // The grid over x and z: column c's objects are columnItems[columnStart[c]..columnStart[c+1]),
    // indices into `items`, rising.
    float gridX = 0.0f, gridZ = 0.0f, cellSize = 1.0f;
    int32_t gridColumns = 0, gridRows = 0;
    std::vector<int32_t> columnStart;
    std::vector<int32_t> columnItems;
    bool gridStale = true;
};

}  // namespace Engine
