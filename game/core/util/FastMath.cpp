/*
 * Finds segment crossings with 2D cross products, and tests a rectangle's border by running that
 * on its four edges in turn.
 */
#include "game/core/util/FastMath.h"

#include <cmath>

using Engine::Rect;
using Engine::Vector2;

bool FastMath::Intersects(const Vector2& a1, const Vector2& a2, const Vector2& b1,
                          const Vector2& b2, Vector2& intersection) {
    intersection = Vector2(0.0f);
    const Vector2 b = a2 - a1;
    const Vector2 d = b2 - b1;
    const float denominator = b.x * d.y - b.y * d.x;
    // Parallel segments have no single crossing and would divide by zero; overlapping ones on the
    // same line also count as a miss.
    if (denominator == 0.0f) return false;
    const Vector2 c = b1 - a1;
    // The crossing's fraction along a1-a2, as u is along b1-b2. For (0,0)-(4,0) and (1,-1)-(1,1)
    // the denominator is 8, t is 0.25, u is 0.5 and the crossing is (1,0).
    const float t = (c.x * d.y - c.y * d.x) / denominator;
    if (t < 0.0f || t > 1.0f) return false;
    const float u = (c.x * b.y - c.y * b.x) / denominator;
    if (u < 0.0f || u > 1.0f) return false;
    intersection = a1 + t * b;
    return true;
}

Vector2 FastMath::LineIntersectionRect(const Vector2& start, const Vector2& end, const Rect& rect) {
    const float xMin = rect.x, yMin = rect.y, xMax = rect.XMax(), yMax = rect.YMax();
    // The order matters when a segment crosses two edges, as the first hit wins.
    const Vector2 edges[4][2] = {
        {{xMax, yMin}, {xMax, yMax}},  // right
        {{xMin, yMin}, {xMin, yMax}},  // left
        {{xMin, yMax}, {xMax, yMax}},  // top
        {{xMin, yMin}, {xMax, yMin}},  // bottom
    };
    Vector2 hit;
    for (const auto& edge : edges)
        if (Intersects(start, end, edge[0], edge[1], hit)) return hit;
    return Vector2(0.0f);
}

bool FastMath::PointInRect(const Vector2& point, const Rect& rect) {
    return rect.x <= point.x && point.x <= rect.XMax() && rect.y <= point.y &&
           point.y <= rect.YMax();
}

Vector2 FastMath::SetVectorLength(const Vector2& vector, float size) {
    const float length = std::sqrt(vector.x * vector.x + vector.y * vector.y);
    return length > 0.0f ? vector / length * size : Vector2(0.0f);
}
