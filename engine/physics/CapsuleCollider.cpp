/*
 * Reduces radius, height and direction under the world scale to a scaled radius and half segment,
 * which shape creation, closest point and triangles all start from, so the three agree on one
 * capsule.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeGeometry.h"

namespace Engine {

void CapsuleCollider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Used later as a vector index, so it must stay within 0 to 2.
    direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::ScaledDimensions(const Vector3& scale, float& scaledRadius,
                                       float& halfSegment) const {
    Vector3 s = glm::abs(scale);
    // For direction 1 these are the z and x scales. The larger one wins, since a capsule's
    // cross-section stays round.
    float across = std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
    scaledRadius = std::max(1e-4f, std::fabs(radius) * across);
    float length = std::fabs(height) * s[direction];
    // The radius comes off each half: height 2 and radius 0.5 leave 0.5. A height below the
    // diameter leaves 0, a sphere.
    halfSegment = std::max(0.0f, length * 0.5f - scaledRadius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float r, half;
    ScaledDimensions(scale, r, half);
    // Bullet takes the distance between the cap centres, hence twice the half segment.
    switch (direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, 2.0f * half);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, 2.0f * half);
        default:
            return std::make_unique<btCapsuleShape>(r, 2.0f * half);
    }
}

bool CapsuleCollider::ClosestPointInShape(const Vector3& scale, const Vector3& p,
                                          Vector3& out) const {
    float r, half;
    ScaledDimensions(scale, r, half);
    Vector3 onAxis(0.0f);
    onAxis[direction] = std::clamp(p[direction], -half, half);
    Vector3 d = p - onAxis;
    float len = Vec3::Magnitude(d);
    // Points inside come back unchanged. Otherwise len exceeds r, which is at least 0.0001, so the
    // division is never by zero.
    out = len <= r ? p : onAxis + d * (r / len);
    return true;
}

void CapsuleCollider::AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                           std::vector<int>& indices) const {
    float r, half;
    ScaledDimensions(scale, r, half);
    ShapeGeometry::AppendCapsule(r, half, direction, vertices, indices);
}

}  // namespace Engine
