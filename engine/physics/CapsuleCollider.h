// A capsule-shaped collider: centre, radius, height (end to end) and the local axis it lies
// along (0 = x, 1 = y, 2 = z).
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    // Total length including both caps; never shorter than the diameter.
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    void SetDirection(int axis);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    // Radius and half the distance between the cap centres, in world units.
    void ScaledDimensions(const Vector3& scale, float& scaledRadius, float& halfSegment) const;

protected:
    Vector3 LocalCenter() const override { return center; }
    bool ClosestPointInShape(const Vector3& scale, const Vector3& p, Vector3& out) const override;
    void AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                              std::vector<int>& indices) const override;

private:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace Engine
