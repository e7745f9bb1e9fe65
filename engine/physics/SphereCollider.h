// A sphere-shaped collider: centre in the object's local space and radius.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    // The radius in world units under the given lossy scale.
    float ScaledRadius(const Vector3& scale) const;

protected:
    Vector3 LocalCenter() const override { return center; }
    bool ClosestPointInShape(const Vector3& scale, const Vector3& p, Vector3& out) const override;
    void AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                              std::vector<int>& indices) const override;

private:
    Vector3 center{0.0f};
    float radius = 0.5f;
};

}  // namespace Engine
