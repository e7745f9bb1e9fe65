/*
 * Classifies a component by casting and stores the answer under its object table index, where
 * KindOf finds it while the generation still matches.
 */
#include "engine/ui/ElementKind.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine::detail {

std::vector<KnownKind> knownKinds;

ElementKind FindKind(const Component& c) {
    const ObjectTable::Handle h = c.GetHandle();
    // Slots passed over when growing stay at generation 0 until filled.
    if (h.index >= knownKinds.size()) knownKinds.resize(static_cast<size_t>(h.index) + 1);
    KnownKind& known = knownKinds[h.index];
    known.generation = h.generation;
    known.kind = dynamic_cast<const Graphic*>(&c)       ? ElementKind::Graphic
                 : dynamic_cast<const CanvasGroup*>(&c) ? ElementKind::Group
                                                        : ElementKind::Other;
    return known.kind;
}

}  // namespace Engine::detail
