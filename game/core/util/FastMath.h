// 2D geometry for pinning screen marks to the screen border; vectors are screen points.
#pragma once

#include "engine/core/Math.h"

class FastMath {
public:
    // Whether segment a1-a2 crosses segment b1-b2 (end points included); `intersection` is the
    // crossing point, or the origin when there is none.
    static bool Intersects(const Engine::Vector2& a1, const Engine::Vector2& a2,
                           const Engine::Vector2& b1, const Engine::Vector2& b2,
                           Engine::Vector2& intersection);
    // Where segment start-end crosses the rectangle's border: the first hit of the right, left,
    // top and bottom edges, in that order; the origin when it crosses none.
    static Engine::Vector2 LineIntersectionRect(const Engine::Vector2& start,
                                                const Engine::Vector2& end,
                                                const Engine::Rect& rect);
    // Border included.
    static bool PointInRect(const Engine::Vector2& point, const Engine::Rect& rect);
    // A zero vector stays zero.
    static Engine::Vector2 SetVectorLength(const Engine::Vector2& vector, float size);
};
