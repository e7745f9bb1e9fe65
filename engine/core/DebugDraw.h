// Lines and boxes drawn over the scene for one frame, in debug builds: the debug drawings of
// the game's services (the sector grid's, and those of the services after it). What a frame
// draws is gone at the start of the next; the renderer draws them after the scene, unhidden.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class DebugDraw {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };

    // Drawings are kept in debug builds only (Debug::IsDebugBuild); elsewhere they cost a test.
    static bool Enabled();
    static void DrawLine(const Vector3& from, const Vector3& to, const Color& color);
    // The twelve edges of a box along the world's axes, of the full size around its centre.
    static void DrawBox(const Vector3& center, const Vector3& size, const Color& color);
    // The drawings of this frame so far.
    static const std::vector<Line>& Lines();
    // The world calls it when a frame starts: the last frame's drawings go (their room stays).
    static void BeginFrame();
};

}  // namespace Engine
