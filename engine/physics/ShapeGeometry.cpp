/*
 * Builds triangle meshes of boxes and capsules by appending to vertex and index lists that the
 * caller owns. Each function takes the vertex count on entry as its base and adds it to every
 * index it writes, so several shapes can share one pair of lists. Nothing already in the lists is
 * changed.
 */
#include "engine/physics/ShapeGeometry.h"

#include <cmath>

namespace Engine::ShapeGeometry {

// The box stands about center, with h as half sizes, so the full width along x is 2 * h.x.
void AppendBox(const Vector3& center, const Vector3& h, std::vector<Vector3>& vertices,
               std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    // The bits of i choose the corner's signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 6
    // (binary 110) is (-x, +y, +z). The face table relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        vertices.push_back(
            center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    }
    // Two triangles per face, outward winding.
    static const int faces[12][3] = {
        {0, 4, 6}, {0, 6, 2},  // -x
        {1, 3, 7}, {1, 7, 5},  // +x
        {0, 1, 5}, {0, 5, 4},  // -y
        {2, 6, 7}, {2, 7, 3},  // +y
        {0, 2, 3}, {0, 3, 1},  // -z
        {4, 5, 7}, {4, 7, 6},  // +z
    };
    for (auto& f : faces)
        for (int k : f) indices.push_back(base + k);
}

// Adds 98 vertices: a pole, 8 rings of 12, and the other pole. The 192 triangles are wound to face
// outwards, like the box's.
void AppendCapsule(float radius, float halfSegment, int axis, std::vector<Vector3>& vertices,
                   std::vector<int>& indices) {
    constexpr int Rings = 4;  // per cap, pole excluded
    constexpr int Sectors = 12;
    const int base = static_cast<int>(vertices.size());
    auto place = [&](float along, float ringRadius, float angle) {
        float a = ringRadius * std::cos(angle);
        float b = ringRadius * std::sin(angle);
        Vector3 v;
        // Local frame: the axis is "up"; the other two follow in cyclic order.
        v[axis] = along;
        v[(axis + 1) % 3] = b;
        v[(axis + 2) % 3] = a;
        vertices.push_back(v);
    };
    // Rings from the top pole down to the bottom pole.
    std::vector<std::pair<float, float>> rings;  // (height along axis, ring radius)
    for (int i = 1; i <= Rings; ++i) {
        // With 4 rings phi runs 67.5, 45, 22.5, 0 degrees, so the last ring of this cap is its
        // equator.
        float phi = Mathf::PI * 0.5f * (1.0f - static_cast<float>(i) / Rings);
        rings.push_back({halfSegment + radius * std::sin(phi), radius * std::cos(phi)});
    }
    // Starts at phi 0 again: the bottom cap has its own equator, and the band between the two
    // equators is the capsule's straight side.
    for (int i = 0; i < Rings; ++i) {
        float phi = Mathf::PI * 0.5f * static_cast<float>(i) / Rings;
        rings.push_back({-halfSegment - radius * std::sin(phi), radius * std::cos(phi)});
    }
    Vector3 top(0.0f), bottom(0.0f);
    top[axis] = halfSegment + radius;
    bottom[axis] = -halfSegment - radius;
    vertices.push_back(top);
    for (auto& [h, r] : rings)
        for (int s = 0; s < Sectors; ++s) place(h, r, 2.0f * Mathf::PI * s / Sectors);
    vertices.push_back(bottom);
    const int ringCount = static_cast<int>(rings.size());
    // The modulo joins the last sector to the first: s = 12 gives the vertex of s = 0.
    auto at = [&](int ring, int s) { return base + 1 + ring * Sectors + (s % Sectors); };
    const int topIndex = base;
    const int bottomIndex = base + 1 + ringCount * Sectors;
    for (int s = 0; s < Sectors; ++s) {
        indices.insert(indices.end(), {topIndex, at(0, s + 1), at(0, s)});
        for (int ring = 0; ring + 1 < ringCount; ++ring) {
            indices.insert(indices.end(), {at(ring, s), at(ring, s + 1), at(ring + 1, s + 1)});
            indices.insert(indices.end(), {at(ring, s), at(ring + 1, s + 1), at(ring + 1, s)});
        }
        indices.insert(indices.end(),
                       {bottomIndex, at(ringCount - 1, s), at(ringCount - 1, s + 1)});
    }
}

}  // namespace Engine::ShapeGeometry
