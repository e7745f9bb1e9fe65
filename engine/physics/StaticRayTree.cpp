#include "engine/physics/StaticRayTree.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include <algorithm>

#include "engine/physics/PhysicsScene.h"

namespace Engine {

namespace {

// Up to this many objects share a leaf.
constexpr int32_t LeafSize = 4;
// Deeper than any tree of a median split over the objects a scene can hold.
constexpr int MaxDepth = 64;

const btBroadphaseProxy& Proxy(const PhysicsObject& o) {
    return *o.object->getBroadphaseHandle();
}

btVector3 Centre(const PhysicsObject& o) {
    const btBroadphaseProxy& p = Proxy(o);
    return (p.m_aabbMin + p.m_aabbMax) * 0.5f;
}

}  // namespace

void StaticRayTree::Update(const std::vector<PhysicsObject*>& objects) {
    if (!stale) return;
    stale = false;
    items.clear();
    wide.clear();
    nodes.clear();
    for (PhysicsObject* o : objects) {
        o->rayLeaf = -1;
        if (o->kind != PhysicsObject::Kind::Static || !o->object->getBroadphaseHandle()) continue;
        const btBroadphaseProxy& p = Proxy(*o);
        const btVector3 size = p.m_aabbMax - p.m_aabbMin;
        (size.x() > WideExtent || size.y() > WideExtent || size.z() > WideExtent ? wide : items)
            .push_back(o);
    }
    if (!items.empty()) Build(0, static_cast<int32_t>(items.size()), -1);
}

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
    std::nth_element(items.begin() + begin, items.begin() + middle, items.begin() + end,
                     [axis](const PhysicsObject* a, const PhysicsObject* b) {
                         return Centre(*a)[axis] < Centre(*b)[axis];
                     });
    const int32_t left = Build(begin, middle, index);
    const int32_t right = Build(middle, end, index);
    Node& node = nodes[index];
    node.left = left;
    node.right = right;
    Fit(node);
    return index;
}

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
    for (int32_t n = o.rayLeaf; n >= 0; n = nodes[n].parent) Fit(nodes[n]);
}

bool StaticRayTree::Wanted(const PhysicsObject& o, int32_t layerMask, bool triggers) {
    return (o.layerBits & layerMask) != 0 && (triggers || !o.trigger);
}

void StaticRayTree::Walk(const btVector3& from, btBroadphaseRayCallback& ray, int32_t layerMask,
                         bool triggers) const {
    // What the ray's own filter would turn away is passed by before its box is read.
    for (const PhysicsObject* o : wide) {
        if (!Wanted(*o, layerMask, triggers)) continue;
        const btBroadphaseProxy& p = Proxy(*o);
        if (Meets(from, ray, p.m_aabbMin, p.m_aabbMax)) ray.process(&p);
    }
    if (nodes.empty()) return;
    int32_t stack[MaxDepth];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& node = nodes[stack[--depth]];
        if (((triggers ? node.layers : node.solidLayers) & layerMask) == 0 ||
            !Meets(from, ray, node.min, node.max))
            continue;
        if (node.count > 0) {
            for (int32_t i = node.first; i < node.first + node.count; ++i) {
                if (!Wanted(*items[i], layerMask, triggers)) continue;
                const btBroadphaseProxy& p = Proxy(*items[i]);
                if (node.count == 1 || Meets(from, ray, p.m_aabbMin, p.m_aabbMax)) ray.process(&p);
            }
            continue;
        }
        stack[depth++] = node.right;
        stack[depth++] = node.left;
    }
}

}  // namespace Engine
