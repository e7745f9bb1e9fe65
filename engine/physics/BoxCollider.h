// A box-shaped collider: centre and size in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// Gives the Collider base its box: the setters change the centre and size, and the overrides
// supply the shape, its centre, in-place resizing, the closest point and the triangles.
class BoxCollider : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& value);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

protected:
    Vector3 LocalCenter() const override { return center; }
    // Returns false when the shape is not a box, leaving it untouched.
    bool ResizeShape(btCollisionShape& shape, const Vector3& scale) const override;
    bool ClosestPointInShape(const Vector3& scale, const Vector3& p, Vector3& out) const override;
    void AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                              std::vector<int>& indices) const override;

private:
    Vector3 center{0.0f};
    Vector3 size{1.0f};
};

}  // namespace Engine
