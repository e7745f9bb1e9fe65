/*
 * Turns the local size and the world scale into half extents, from which the Bullet shape, its
 * resizing, the closest point and the triangles all derive.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeGeometry.h"

namespace Engine {

namespace {
// The absolute value absorbs mirrored scales and the floor keeps a flat box from reaching zero:
// size 2 at scale -3 gives 3, size 0 gives 0.0001.
Vector3 HalfExtents(const Vector3& size, const Vector3& scale) {
    return glm::max(glm::abs(size * scale) * 0.5f, Vector3(1e-4f));
}
// The margin lies inside the box; thin boxes need a thinner one.
float Margin(const Vector3& h) {
    // The cap of 0.04 applies from a smallest half extent of 0.16 upwards; at 0.1 the margin is
    // 0.025.
    return std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z}));
}
}  // namespace

void BoxCollider::SetCenter(const Vector3& value) {
    center = value;
    ShapeResized();
}

void BoxCollider::SetSize(const Vector3& value) {
    size = value;
    ShapeResized();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    Vector3 h = HalfExtents(size, scale);
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    box->setMargin(Margin(h));
    return box;
}

bool BoxCollider::ResizeShape(btCollisionShape& shape, const Vector3& scale) const {
    // Refusing other shape types keeps the cast below valid.
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    auto& box = static_cast<btBoxShape&>(shape);
    const Vector3 h = HalfExtents(size, scale);
    const float margin = Margin(h);
    // As built: the margin, and inside it the rest of the half extents.
    box.setMargin(margin);
    // The margin has to be set before this, because btBoxShape::setMargin itself rewrites these
    // dimensions.
    box.setImplicitShapeDimensions(ToBt(h) - btVector3(margin, margin, margin));
    return true;
}

bool BoxCollider::ClosestPointInShape(const Vector3& scale, const Vector3& p, Vector3& out) const {
    Vector3 h = HalfExtents(size, scale);
    out = glm::clamp(p, -h, h);
    return true;
}

void BoxCollider::AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                       std::vector<int>& indices) const {
    ShapeGeometry::AppendBox(Vec3::Zero, HalfExtents(size, scale), vertices, indices);
}

}  // namespace Engine
