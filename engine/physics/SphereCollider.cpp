/*
 * Supplies the sphere's Bullet shape, nearest point and triangles, all from ScaledRadius so that
 * they agree on the size. Changing the centre or radius reports it through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeGeometry.h"

namespace Engine {

void SphereCollider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

// The largest axis decides, so the sphere stays round: radius 0.5 under scale (1, -3, 2) gives
// 1.5. The lower limit keeps the result above zero.
float SphereCollider::ScaledRadius(const Vector3& scale) const {
    Vector3 s = glm::abs(scale);
    return std::max(1e-4f, std::fabs(radius) * std::max({s.x, s.y, s.z}));
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

bool SphereCollider::ClosestPointInShape(const Vector3& scale, const Vector3& p,
                                         Vector3& out) const {
    float r = ScaledRadius(scale);
    float d = Vec3::Magnitude(p);
    // Points inside are returned as they are. Outside, d exceeds a positive r, so the division is
    // sound.
    out = d <= r ? p : p * (r / d);
    return true;
}

void SphereCollider::AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                          std::vector<int>& indices) const {
    ShapeGeometry::AppendCapsule(ScaledRadius(scale), 0.0f, 1, vertices, indices);
}

}  // namespace Engine
