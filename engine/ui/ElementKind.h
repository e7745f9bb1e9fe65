// What a component is to the user interface's walks over the elements, found once per
// component: casting every component of every element several times a frame cost more than
// the rest of the walk.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

enum class ElementKind : uint8_t { Other, Graphic, Group };

namespace detail {
struct KnownKind {
    uint32_t generation = 0;
    ElementKind kind = ElementKind::Other;
};
// By the components' places in the object table; a place taken by a new object has a new
// generation, so its kind is found again.
extern std::vector<KnownKind> knownKinds;
ElementKind FindKind(const Component& component);
}  // namespace detail

inline ElementKind KindOf(const Component& component) {
    const ObjectTable::Handle h = component.GetHandle();
    if (h.index < detail::knownKinds.size()) {
        const detail::KnownKind& known = detail::knownKinds[h.index];
        if (known.generation == h.generation) return known.kind;
    }
    return detail::FindKind(component);
}

}  // namespace Engine
