// Triangles of the simple shapes, for navigation baking (internal to the physics layer).
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine::ShapeGeometry {

// Appends a box around the origin; faces wound so cross(b - a, c - a) points outwards.
void AppendBox(const Vector3& center, const Vector3& halfExtents, std::vector<Vector3>& vertices,
               std::vector<int>& indices);
// Appends a capsule along the axis (0 = x, 1 = y, 2 = z) around the origin; a sphere when
// halfSegment is 0.
void AppendCapsule(float radius, float halfSegment, int axis, std::vector<Vector3>& vertices,
                   std::vector<int>& indices);

}  // namespace Engine::ShapeGeometry
