// Triangle meshes built in code: vertices with normals, texture coordinates, colours and bone
// weights, triangles per sub-mesh, bounds; and the primitive shapes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuResource.h"

namespace Engine {

// The platform's primitives and their sizes: cube 1 x 1 x 1, sphere of diameter 1, capsule and
// cylinder 2 high and 1 across, plane 10 x 10 facing up, quad 1 x 1 facing back (-z).
enum class PrimitiveType : uint8_t { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// Up to four bones bend a vertex; weights add up to 1.
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{1, 0, 0, 0};
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // The shared mesh of a primitive shape (do not edit it; copy it with CopyFrom).
    static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);
    // A new mesh of a primitive shape, free to edit.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);

    std::string Name;

    void Clear();
    void CopyFrom(const Mesh& other);

    // Setters check sizes the way the platform does: a vertex list smaller than the triangles
    // refer to, an index past the vertices, or per-vertex lists of the wrong length are refused
    // with an error and leave the mesh as it was. False when refused.
    bool SetVertices(const std::vector<Vector3>& vertices);
    bool SetNormals(const std::vector<Vector3>& normals);
    bool SetUVs(const std::vector<Vector2>& uv);
    bool SetColors(const std::vector<Color>& colors);
    bool SetTriangles(const std::vector<int>& triangles, int submesh = 0);
    bool SetBoneWeights(const std::vector<BoneWeight>& weights);
    void SetBindPoses(const std::vector<Matrix4x4>& bindPoses);

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<Vector2>& UVs() const { return uv; }
    const std::vector<Color>& Colors() const { return colors; }
    const std::vector<BoneWeight>& BoneWeights() const { return boneWeights; }
    const std::vector<Matrix4x4>& BindPoses() const { return bindPoses; }
    std::vector<int> GetTriangles(int submesh = 0) const;
    // All sub-meshes' indices, in order.
    std::vector<int> Triangles() const;
    const std::vector<uint32_t>& Indices(int submesh) const;

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int SubMeshCount() const { return static_cast<int>(submeshes.size()); }
    void SetSubMeshCount(int count);
    int TriangleCount() const;

    const Bounds& GetBounds() const { return bounds; }
    void SetBounds(const Bounds& b) { AssignBounds(b); }
    void RecalculateBounds();
    // Smooth normals from the triangles (front faces wind clockwise as seen from outside).
    void RecalculateNormals();
    // The mesh changes often (lines, ribbons): the renderer keeps its buffers for rewriting.
    void MarkDynamic() { dynamic = true; }
    bool IsDynamic() const { return dynamic; }

    // Changes with every edit.
    uint64_t Version() const { return version; }

    // Renderers that stand still keep the bounds of their mesh: a mesh watched by one of them
    // whose bounds then change is unsteady from then on, and the count of such meshes grows.
    void WatchBounds() const { boundsWatched = true; }
    bool BoundsUnsteady() const { return boundsUnsteady; }
    static uint64_t UnsteadyCount();
    mutable detail::GpuHandles gpu;

private:
    uint32_t MaxIndex() const;
    void Touch() { ++version; }
    void AssignBounds(const Bounds& b);

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4x4> bindPoses;
    std::vector<std::vector<uint32_t>> submeshes{1};
    Bounds bounds;
    bool dynamic = false;
    mutable bool boundsWatched = false;
    bool boundsUnsteady = false;
    uint64_t version = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace Engine
