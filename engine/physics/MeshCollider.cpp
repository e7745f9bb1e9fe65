/*
 * Builds Bullet shapes from a collision mesh, with the scale baked into the points: a convex hull
 * when convex is set, otherwise a triangle tree. A mesh that is absent or too small gives no shape
 * and no triangles. Closest points and the surface of a convex mesh come from a temporary hull
 * without margin, while a concave mesh declines the closest-point query and its bounds are used.
 * Changing the mesh or the convex flag reports a changed shape.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

#include "engine/physics/BulletMath.h"

namespace Engine {

namespace {

// Owns the triangle arrays a concave shape reads; the base is built first so its data
// outlives the shape's use of it.
struct MeshData {
    std::vector<float> vertices;
    std::vector<int> indices;
    // Holds raw pointers into the two vectors above, so they must not grow or move once it is
    // filled.
    btTriangleIndexVertexArray array;

    MeshData(const CollisionMesh& mesh, const Vector3& scale) {
        vertices.reserve(mesh.vertices.size() * 3);
        for (const Vector3& v : mesh.vertices) {
            Vector3 s = v * scale;
            vertices.insert(vertices.end(), {s.x, s.y, s.z});
        }
        indices = mesh.indices;
        btIndexedMesh part;
        // Whole triangles only: 12 indices make 4, and a remainder is ignored.
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        // Strides are in bytes from one triangle or vertex to the next.
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(mesh.vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = 3 * sizeof(float);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(part, PHY_INTEGER);
    }
};

// The order of the bases matters: the Bullet base builds its tree from the array in its
// constructor, so MeshData must already be filled.
class OwnedMeshShape : private MeshData, public btBvhTriangleMeshShape {
public:
    OwnedMeshShape(const CollisionMesh& mesh, const Vector3& scale)
        : MeshData(mesh, scale), btBvhTriangleMeshShape(&array, true, true) {
        setMargin(0.01f);
    }
};

// Looks at counts only; the index values must lie within the vertex list.
bool Usable(const std::shared_ptr<const CollisionMesh>& mesh) {
    return mesh && mesh->vertices.size() >= 3 && mesh->indices.size() >= 3;
}

std::unique_ptr<btConvexHullShape> HullOf(const CollisionMesh& mesh, const Vector3& scale,
                                          float margin) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update for each point; the single recalculation after the
    // loop then covers them all.
    for (const Vector3& v : mesh.vertices) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(margin);
    return hull;
}

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> value) {
    mesh = std::move(value);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    convex = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    if (!Usable(mesh)) return nullptr;
    if (convex) return HullOf(*mesh, scale, 0.01f);
    return std::make_unique<OwnedMeshShape>(*mesh, scale);
}

bool MeshCollider::ClosestPointInShape(const Vector3& scale, const Vector3& p, Vector3& out) const {
    if (!convex || !Usable(mesh)) return false;
    // A zero margin puts the answer on the hull itself, not slightly outside it.
    auto hull = HullOf(*mesh, scale, 0.0f);
    // A sphere of radius zero stands for the query point.
    btSphereShape point(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&point, hull.get(), &simplex, &depth);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = ToBt(p, Quat::Identity);
    // The hull stays at the origin and the point is already in the shape's frame, so the result is
    // in that frame too.
    input.m_transformB = btTransform::getIdentity();
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    // No result or no positive distance counts as inside and returns the point itself. For a cube
    // reaching from -1 to 1, the point (3, 0, 0) is at distance 2 and gives (1, 0, 0).
    out = (!result.m_hasResult || result.m_distance <= 0.0f) ? p : FromBt(result.m_pointInWorld);
    return true;
}

void MeshCollider::AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                        std::vector<int>& indices) const {
    if (!Usable(mesh)) return;
    // Taken before appending, so indices skip vertices already in the list: with 8 present, mesh
    // index 0 becomes 8.
    const int base = static_cast<int>(vertices.size());
    if (!convex) {
        for (const Vector3& v : mesh->vertices) vertices.push_back(v * scale);
        for (int i : mesh->indices) indices.push_back(base + i);
        return;
    }
    auto hull = HullOf(*mesh, scale, 0.0f);
    // btShapeHull makes a simplified triangle hull, so the result can have fewer corners than the
    // shape used for collision.
    btShapeHull shapeHull(hull.get());
    shapeHull.buildHull(0.0f);
    for (int i = 0; i < shapeHull.numVertices(); ++i)
        vertices.push_back(FromBt(shapeHull.getVertexPointer()[i]));
    for (int i = 0; i < shapeHull.numIndices(); ++i)
        indices.push_back(base + static_cast<int>(shapeHull.getIndexPointer()[i]));
}

}  // namespace Engine
