/*
 * Collects the frame's debug lines in one shared list, which BeginFrame empties; a box is stored
 * as plain lines, so readers of Lines see a single kind of drawing.
 */
#include "engine/core/DebugDraw.h"

#include "engine/core/Debug.h"

namespace Engine {

namespace {
std::vector<DebugDraw::Line>& Drawn() {
    static std::vector<DebugDraw::Line> lines;
    return lines;
}
}  // namespace

bool DebugDraw::Enabled() {
    return Debug::IsDebugBuild();
}

void DebugDraw::DrawLine(const Vector3& from, const Vector3& to, const Color& color) {
    if (Enabled()) Drawn().push_back({from, to, color});
}

void DebugDraw::DrawBox(const Vector3& center, const Vector3& size, const Color& color) {
    if (!Enabled()) return;
    const Vector3 h = size * 0.5f;
    // Bits 1, 2 and 4 of the index pick the positive side in x, y and z. For size (2, 4, 6),
    // corner 5 lies at (+1, -2, +3) from the centre.
    auto corner = [&](int i) {
        return center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    };
    // The corners that differ in one axis' bit are joined.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) Drawn().push_back({corner(i), corner(i | bit), color});
}

const std::vector<DebugDraw::Line>& DebugDraw::Lines() {
    return Drawn();
}

void DebugDraw::BeginFrame() {
    Drawn().clear();
}

}  // namespace Engine
