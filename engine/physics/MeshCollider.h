// A collider shaped by a triangle mesh: concave for static scenery, or convex (the mesh's hull)
// for moving bodies.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

// Triangles in the object's local space: three indices per triangle.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

class MeshCollider : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> value);
    bool Convex() const { return convex; }
    void SetConvex(bool value);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    bool IsConcave() const override { return !convex; }

protected:
    Vector3 LocalCenter() const override { return Vec3::Zero; }
    bool ClosestPointInShape(const Vector3& scale, const Vector3& p, Vector3& out) const override;
    void AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                              std::vector<int>& indices) const override;

private:
    std::shared_ptr<const CollisionMesh> mesh;
    bool convex = false;
};

}  // namespace Engine
